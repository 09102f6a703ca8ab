/*
 * Runs the window thread: each pass of the loop queues the platform's events as messages, shows a
 * waiting frame and handles at most one message, whose result goes back to its sender. Requests
 * from worker threads arrive through the same queue. Dialogs run with the workers suspended.
 * Closing ends the workers before the window is destroyed, and that in turn posts the WM_QUIT that
 * ends the loop.
 */
#include "app/main_window.h"

#include <ctime>
#include <filesystem>

#include "core/shell.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/instance_lock.h"
#include "platform/key_state.h"
#include "platform/log.h"
#include "platform/text.h"

namespace app {

using namespace core;

namespace {
constexpr int kVkEscape = 27;
constexpr int kVkReturn = 13;
constexpr int kVkSnapshot = 0x2C;  // Print Screen
constexpr int kVkF12 = 0x7B;
}  // namespace

// Must be built on the window thread, because the id recorded here decides how ShowMessageBox
// works. The wake callback keeps a reference to the window, which must therefore outlive its use
// by the queue.
MainWindow::MainWindow(platform::Window& window, EditorLink& editor, FrameMailbox& frames)
    : window_(window), editor_(editor), frames_(frames), windowThread_(std::this_thread::get_id()) {
  MainWindowQueue().SetWakeCallback([&window] { window.Wake(); });
}

platform::MessageBoxAnswer MainWindow::ShowMessageBox(std::string textCp932, std::string captionCp932,
                                                     platform::MessageBoxButtons buttons) {
  // The window thread shows the box itself, since a request sent to its own queue would wait for a
  // reply only it can give. Other threads send a pointer to this local, which stays alive while
  // they wait. If the request is released unserved during closing, the answer keeps its default,
  // Ok.
  MessageBoxRequest request{std::move(textCp932), std::move(captionCp932), buttons};
  if (std::this_thread::get_id() == windowThread_)
    request.answer = window_.ShowMessageBox(request.textCp932, request.captionCp932, buttons);
  else
    SendMainWindow(MSG_MESSAGE_BOX, 0, reinterpret_cast<intptr_t>(&request));
  return request.answer;
}

void MainWindow::SetHandler(uint32_t message, Handler handler) { handlers_[message] = std::move(handler); }

void MainWindow::PumpPlatformEvents() {
  using T = platform::WindowEvent::Type;
  platform::WindowEvent e;
  while (window_.PollEvent(e)) {
    switch (e.type) {
      case T::CloseRequested:
        PostMainWindow(WM_CLOSE);
        break;
      case T::Activated:
        PostMainWindow(WM_ACTIVATEAPP, 1);
        break;
      case T::Deactivated:
        // A key let go while another window has the focus brings no KeyUp here and would otherwise
        // seem held for good.
        platform::ReleaseAllKeys();
        PostMainWindow(WM_ACTIVATEAPP, 0);
        break;
      case T::KeyDown:
        platform::SetKeyDown(e.virtualKey, true);
        if (e.alt && e.virtualKey == kVkReturn) {
          window_.ToggleFullscreen();  // Alt+Enter is the window's own, not the game's
          break;
        }
        if (e.virtualKey == kVkSnapshot || e.virtualKey == kVkF12) SaveScreenshot();
        PostMainWindow(WM_KEYDOWN, static_cast<uintptr_t>(e.virtualKey));
        break;
      case T::KeyUp:
        platform::SetKeyDown(e.virtualKey, false);
        break;
      case T::Moved:
        // y goes in the upper half and x in the lower. The mask stops a negative x from
        // overwriting y: x = -1, y = 5 gives 0x5FFFF.
        PostMainWindow(WM_MOVE, 0, (e.y << 16) | (e.x & 0xFFFF));
        break;
      case T::Resized:
        PostMainWindow(WM_SIZE, 0, (e.height << 16) | (e.width & 0xFFFF));
        break;
      case T::Exposed:
        // Repaints the picture already on screen when no newer one waits.
        frames_.ShowOn(window_, true);
        break;
      case T::Minimised:
      case T::Restored:
        break;
    }
  }
  if (platform::CloseSignalReceived()) PostMainWindow(WM_CLOSE);
}

int MainWindow::RunMessageLoop() {
  while (true) {
    PumpPlatformEvents();
    frames_.ShowOn(window_);
    MessageQueue::Pending pending;
    if (MainWindowQueue().Take(pending)) {
      if (pending.record.message == WM_QUIT) {
        MessageQueue::Reply(pending, 0);
        // Nobody serves the queue from here on: late senders are released.
        MainWindowQueue().Close();
        return static_cast<int>(pending.record.wParam);
      }
      MessageQueue::Reply(pending, WindowProc(pending.record));
      continue;
    }
    // Nothing to do: while inactive wait for an event, else sleep a
    // millisecond (any message or frame ends the wait at once).
    window_.WaitEvent(Shell().appActive ? 1 : 100);
  }
}

intptr_t MainWindow::WindowProc(const MessageRecord& m) {
  switch (m.message) {
    case WM_DESTROY:
      platform::Trace("WM_DESTROY");
      Shell().mainWindowExists = false;
      if (Shell().launchedByEditor) editor_.NotifyEnded();
      PostMainWindow(WM_QUIT, 0);
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      // Keeps the last placement that was not minimised; Closing takes the client size to save
      // from it.
      if (!window_.Placement().minimised) placement_ = window_.Placement();
      return 0;
    case WM_CLOSE:
      Closing();
      return 0;
    case WM_ACTIVATEAPP:
      // Only a change from inactive to active in Direct3D full screen asks for the device to be
      // restored, and the handler runs before appActive is set.
      if (Shell().appActive == 0 && m.wParam != 0 && Shell().direct3D && Shell().fullScreen)
        CallHandler(MSG_RESET_DEVICE, 0, 0);
      Shell().appActive = static_cast<int>(m.wParam);
      return 0;
    case WM_KEYDOWN:
      if (m.wParam == kVkEscape) PostMainWindow(WM_CLOSE);
      return 0;
    case WM_SYSCOMMAND:
      if (m.wParam == SC_MINIMIZE) window_.Minimise();
      return 0;
    case MSG_MESSAGE_BOX: {
      auto* request = reinterpret_cast<MessageBoxRequest*>(m.lParam);
      request->answer = window_.ShowMessageBox(request->textCp932, request->captionCp932, request->buttons);
      return 0;
    }
    case MSG_NAME_ENTRY:
    case MSG_OPEN_STAGE:
    case MSG_OPEN_REPLAY:
    case MSG_SAVE_REPLAY:
      return RunDialog(m.message, m.wParam, m.lParam);
    case MSG_PLAY_SE:
    case MSG_MUSIC:
    case MSG_RESET_DEVICE:
      return CallHandler(m.message, m.wParam, m.lParam);
    default:
      return 0;
  }
}

// A message without a handler yields 0, which RunDialog treats as not confirmed. It is reported
// the first time only, so a repeated sound request does not flood the log.
intptr_t MainWindow::CallHandler(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto it = handlers_.find(message);
  if (it == handlers_.end()) {
    if (reportedMissing_.insert(message).second)
      platform::Report("message %u: not available in this build", static_cast<unsigned>(message));
    return 0;
  }
  return it->second(wParam, lParam);
}

// The workers stay suspended while the handler runs, so a handler must not wait for one of them.
// The hooks run outside that span at the start and inside it at the end: enter before suspending,
// leave before resuming.
intptr_t MainWindow::RunDialog(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (hooks_.enterDialogMode) hooks_.enterDialogMode();
  WorkerThread* workers[] = {&thGame(), &thPause(), &thRanking(), &thLoader()};
  for (WorkerThread* w : workers) w->Suspend();
  intptr_t confirmed = CallHandler(message, wParam, lParam);
  if (hooks_.leaveDialogMode) hooks_.leaveDialogMode();
  for (WorkerThread* w : workers) w->Resume();
  if (message == MSG_NAME_ENTRY) {
    Shell().nameEntryDone = 1;
  } else {
    // The result is written before the done flag, so that the flag is raised with its result in
    // place.
    Shell().dialogResult = confirmed ? 1 : 0;
    Shell().dialogDone = 1;
  }
  return confirmed;
}

// Print Screen or F12: the frame on screen as a PNG in user_data\screenshots.
void MainWindow::SaveScreenshot() {
  int width = 0, height = 0;
  // A copy, so the file can be written without holding the mailbox's lock. It is empty before the
  // first frame.
  std::vector<uint32_t> pixels = frames_.Last(width, height);
  if (pixels.empty()) return;
  std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "user_data\\screenshots\\shot_%Y%m%d_%H%M%S.png", std::localtime(&now));
  std::filesystem::path path = platform::GamePathOrEmpty(name);
  std::error_code ec;
  // An error here is not reported by itself; a folder that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (platform::WritePng(path, width, height, pixels.data()))
    platform::Report("screenshot: %s", path.string().c_str());
  else
    platform::Report("screenshot %s could not be written", path.string().c_str());
}

void MainWindow::ServeWhileWaiting() {
  // A worker being ended may be blocked sending us a request: release it.
  MessageQueue::Pending pending;
  while (MainWindowQueue().Take(pending)) MessageQueue::Reply(pending, 0);
}

// While the pause thread exists, this only asks it to quit and returns with the window still open.
// The full sequence needs a WM_CLOSE that arrives once that thread is gone.
void MainWindow::Closing() {
  if (hooks_.windowModeSetting && hooks_.windowModeSetting() && Shell().gameStarted) {
    platform::WindowPlacement now = window_.Placement();
    if (!now.minimised && hooks_.saveWindowPlacement) {
      // The position is the current one, but the client size is the last recorded, or the current
      // size if no move or resize has been recorded yet.
      now.clientWidth = placement_.clientWidth ? placement_.clientWidth : now.clientWidth;
      now.clientHeight = placement_.clientHeight ? placement_.clientHeight : now.clientHeight;
      hooks_.saveWindowPlacement(now);
    }
  }
  if (thPause().HasThread()) {
    platform::Trace("WM_CLOSE thPause.m_hThread");
    Shell().quitRequested = true;
    thPause().PostThreadMessage(WM_QUIT);
    return;
  }
  platform::Trace("%s", platform::Sjis("WM_CLOSE 成功！").c_str());
  if (hooks_.stopMusic) hooks_.stopMusic();
  // Given to each Exit to call while it waits: without it, this thread would wait for a worker
  // that itself waits for a reply from this thread.
  auto serve = [this] { ServeWhileWaiting(); };
  thLoader().Exit(serve);
  thPause().Exit(serve);
  thRanking().Exit(serve);
  platform::Trace("thPause.Exit()");
  thGame().Exit(serve);
  platform::Trace("thGame.Exit()");
  DestroyWindow();
}

// WM_DESTROY is handled by a direct call, not queued, so mainWindowExists is already false and
// WM_QUIT already posted when this returns.
void MainWindow::DestroyWindow() {
  window_.Destroy();
  WindowProc({WM_DESTROY, 0, 0});
}

}  // namespace app
