#pragma once
// The main window's procedure and message loop, on the window thread. Workers
// reach it through core::MainWindowQueue(); platform events become the same
// messages (close, activation, keys, move and size).

#include <functional>
#include <map>
#include <thread>
#include <set>
#include <string>

#include "app/editor_link.h"
#include "app/frame_mailbox.h"
#include "core/message_queue.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace app {

// A message box asked for by another thread (core::MSG_MESSAGE_BOX).
struct MessageBoxRequest {
  std::string textCp932;
  std::string captionCp932;
  platform::MessageBoxButtons buttons = platform::MessageBoxButtons::Ok;
  platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Ok;
};

class MainWindow {
 public:
  MainWindow(platform::Window& window, EditorLink& editor, FrameMailbox& frames);

  // A request handler for a custom message (sound, music, device restore) or
  // the body of a dialog (name entry, file dialogs: returns 1 when confirmed
  // and the follow-up operation succeeded).
  using Handler = std::function<intptr_t(uintptr_t wParam, intptr_t lParam)>;
  void SetHandler(uint32_t message, Handler handler);

  // Hooks of the closing sequence that later layers fill in.
  struct ClosingHooks {
    std::function<bool()> windowModeSetting;  // System.ini WindowMode non-zero
    std::function<void(const platform::WindowPlacement&)> saveWindowPlacement;
    std::function<void()> stopMusic;
    std::function<void()> enterDialogMode;
    std::function<void()> leaveDialogMode;
  };
  ClosingHooks& Hooks() { return hooks_; }

  // Runs the loop until WM_QUIT; returns its wParam.
  int RunMessageLoop();
  // Handles one message (the window procedure).
  intptr_t WindowProc(const core::MessageRecord& message);
  // Turns pending platform events into messages.
  void PumpPlatformEvents();
  // A message box on the window thread, from any thread (other threads wait
  // for the window thread to show it).
  platform::MessageBoxAnswer ShowMessageBox(std::string textCp932, std::string captionCp932,
                                            platform::MessageBoxButtons buttons);

 private:
  void Closing();
  void DestroyWindow();
  intptr_t RunDialog(uint32_t message, uintptr_t wParam, intptr_t lParam);
  intptr_t CallHandler(uint32_t message, uintptr_t wParam, intptr_t lParam);
  void ServeWhileWaiting();
  void SaveScreenshot();

  platform::Window& window_;
  EditorLink& editor_;
  FrameMailbox& frames_;
  std::map<uint32_t, Handler> handlers_;
  std::set<uint32_t> reportedMissing_;
  ClosingHooks hooks_;
  platform::WindowPlacement placement_;
  std::thread::id windowThread_;
};

}  // namespace app
