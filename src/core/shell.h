#pragma once
// Process-wide state of the shell: the flags the window thread and the workers
// share, the main window's message queue and the four worker threads.

#include <atomic>
#include <cstdint>

#include "core/message_queue.h"
#include "core/worker_thread.h"

namespace core {

struct ShellState {
  std::atomic<bool> mainWindowExists{false};  // `hMainWnd` non-null
  std::atomic<int> launchedByEditor{0};
  std::atomic<int> freeStageMode{0};
  std::atomic<uint8_t> gameStarted{0};
  std::atomic<int> appActive{0};
  std::atomic<int> dialogDone{0};
  std::atomic<int> dialogResult{0};
  std::atomic<int> nameEntryDone{0};
  // The stage-play scene's `quitRequested`: set by the window thread when it
  // closes while a hold of the game runs.
  std::atomic<bool> quitRequested{false};
  // Display facts the window procedure needs.
  std::atomic<bool> direct3D{false};
  std::atomic<bool> fullScreen{false};
  std::atomic<bool> displayInitialised{false};
};

ShellState& Shell();

// The main window's queue: any thread posts or sends to it; the window thread
// serves it.
MessageQueue& MainWindowQueue();
inline void PostMainWindow(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  MainWindowQueue().Post(message, wParam, lParam);
}
inline intptr_t SendMainWindow(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  return MainWindowQueue().Send(message, wParam, lParam);
}

WorkerThread& thGame();
WorkerThread& thPause();
WorkerThread& thRanking();
WorkerThread& thLoader();

// Back to the state at program start (tests).
void ResetShellState();

}  // namespace core
