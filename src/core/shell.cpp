/*
 * Each accessor keeps its object as a function-local static, so it is built once, on the first
 * call, even when several threads call together.
 */
#include "core/shell.h"

namespace core {

ShellState& Shell() {
  static ShellState state;
  return state;
}

MessageQueue& MainWindowQueue() {
  static MessageQueue queue;
  return queue;
}

WorkerThread& thGame() {
  static WorkerThread thread("thGame");
  return thread;
}
WorkerThread& thPause() {
  static WorkerThread thread("thPause");
  return thread;
}
WorkerThread& thRanking() {
  static WorkerThread thread("thRanking");
  return thread;
}
WorkerThread& thLoader() {
  static WorkerThread thread("thLoader");
  return thread;
}

// Stores field by field, so another thread can see a half-reset state. The four worker threads are
// left as they are.
void ResetShellState() {
  ShellState& s = Shell();
  s.mainWindowExists = false;
  s.launchedByEditor = 0;
  s.freeStageMode = 0;
  s.gameStarted = 0;
  s.appActive = 0;
  s.dialogDone = 0;
  s.dialogResult = 0;
  s.nameEntryDone = 0;
  s.quitRequested = false;
  s.direct3D = false;
  s.fullScreen = false;
  s.displayInitialised = false;
  MainWindowQueue().Reset();
}

}  // namespace core
