#include "app/program.h"

#include "core/scene_manager.h"
#include "core/shell.h"
#include "platform/log.h"
#include "platform/png.h"
#include "render/display.h"

// The game thread: one frame of the scene manager per turn until the window
// closes or the frame count of the command line is reached.
namespace app {

using namespace core;

int Program::GameThread(WorkerThread& self) {
  while (true) {
    self.SuspensionPoint();
    MessageQueue::Pending pending;
    if (self.Queue().Take(pending)) {
      if (pending.record.message == WM_QUIT) {
        platform::Trace("GameLoop WM_QUIT!");
        return 1;
      }
      MessageQueue::Reply(pending, 0);
      continue;
    }
    // Inactive, or done with the frames the command line asked for (the
    // close is on its way): no further frame, so a run of N frames is
    // exactly N frames whatever the window thread is doing.
    const bool framesDone = cmd_.frames > 0 && framesRun_ >= cmd_.frames;
    if (!Shell().appActive || framesDone) {
      clock_->SleepMs(1);
      continue;
    }
    // A frame nobody sees is not composed (its state still moves on).
    render::SetFrameSeen(FrameSeen(cmd_, framesRun_ + 1));
    if (!Scenes().Frame()) {
      PostMainWindow(WM_CLOSE);
      return 1;
    }
    FrameDone();
  }
}

void Program::FrameDone() {
  const long long frames = ++framesRun_;
  if (sound_) sound_->FramePlayed();
  if (frames == ScreenshotFrame(cmd_)) TakeScreenshot();
  if (cmd_.frames > 0 && frames == cmd_.frames) PostMainWindow(WM_CLOSE);
  // The next frame may be a frame of a hold, which does not pass the loop.
  render::SetFrameSeen(FrameSeen(cmd_, frames + 1));
}

void Program::TakeScreenshot() {
  render::Display* display = render::CurrentDisplay();
  if (!display) return;
  if (!platform::WritePng(cmd_.screenshotFile, render::kScreenWidth, render::kScreenHeight, display->ComposeFrame()))
    platform::Report("screenshot %s could not be written", cmd_.screenshotFile.c_str());
}

}  // namespace app
