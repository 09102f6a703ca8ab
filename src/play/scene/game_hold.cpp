/*
 * Runs a substitute frame loop on a worker while the calling thread blocks, and hands the reason
 * for its end back as the worker's integer result. A round of the loop first serves the worker's
 * messages, then waits while the program is inactive, and only then spends a frame on input,
 * countdown and drawing.
 */
#include "play/scene/game_hold.h"

#include "core/messages.h"
#include "core/shell.h"
#include "platform/log.h"

namespace play {
namespace {

constexpr int kSoundKeyInMode1 = 12;
constexpr int kSoundKey = 1;
constexpr uint32_t kQuitGraceMs = 2000;
// The stage's one-shot menu buttons (buttons 1 to 4).
constexpr uint16_t kMenuButtonMask = 15;

// Button 1 is down now and was up in the frame before; a button already
// held when the hold began is no press.
bool FirstButtonJustPressed(const input::InputRecord& record) {
  return (input::ValueFramesAgo(record, 1, 0) & 1) != 0 && (input::ValueFramesAgo(record, 1, 1) & 1) == 0;
}

}  // namespace

HoldEnd RunHoldLoop(core::WorkerThread& self, HoldState& state, HoldFrames& frames, input::InputRecord record) {
  input::ResetInputRecord(record);
  while (true) {
    self.SuspensionPoint();
    core::MessageQueue::Pending pending;
    if (self.Queue().Take(pending)) {
      if (pending.record.message == core::WM_QUIT) return HoldEnd::Quit;
      // Other messages are answered with 0 and dropped; the queue is emptied before a frame is
      // spent.
      core::MessageQueue::Reply(pending, 0);
      continue;
    }
    if (!frames.AppActive()) {
      frames.Clock().SleepMs(1);
      continue;
    }
    if (frames.QuitRequested()) {
      // The window normally sends WM_QUIT itself; this is the fallback.
      frames.Clock().SleepMs(kQuitGraceMs);
      // Posted to the loop's own queue, so a later round takes it and returns Quit.
      self.Queue().Post(core::WM_QUIT);
      continue;
    }
    frames.BeginFrame();
    frames.Poll(record);
    input::UpdateHistory(record);
    input::MenuButtons(record, kMenuButtonMask);
    // A handled hot key leaves the countdowns as they are and draws nothing in this round.
    if (frames.HandleReplayHotKeys(record)) continue;

    if (state.delayFrames > 0) {
      --state.delayFrames;
    } else if (state.waitForKey) {
      if (FirstButtonJustPressed(record)) {
        frames.PlaySound(state.mode == 1 ? kSoundKeyInMode1 : kSoundKey);
        return HoldEnd::Key;
      }
    } else if (--state.frameCount < 0) {
      // Tested after the decrement: without a delay, a frameCount of 30 draws 30 frames and round
      // 31 ends undrawn, while 0 ends in the first round.
      return HoldEnd::Frames;
    }
    frames.DrawAndPresent();
  }
}

HoldEnd HoldOnWorker(core::WorkerThread& worker, HoldState& state, HoldFrames& frames,
                 const input::InputRecord& playerRecord) {
  // `state` and `frames` are captured by reference, which holds because WaitEnd keeps this call
  // open until the loop is over.
  if (!worker.Start([&state, &frames, playerRecord](core::WorkerThread& self) {
        return static_cast<int>(RunHoldLoop(self, state, frames, playerRecord));
      })) {
    platform::ReportAndTrace("%s: the hold of the game could not be started", worker.Name());
    return HoldEnd::NotStarted;
  }
  worker.WaitEnd();
  // A procedure that failed counts as Quit; its result is not read.
  const HoldEnd end = worker.ProcedureFailed() ? HoldEnd::Quit : static_cast<HoldEnd>(worker.Result());
  if (frames.QuitRequested()) {
    core::PostMainWindow(core::WM_CLOSE);
    return end;
  }
  while (!frames.AppActive()) frames.Clock().SleepMs(1);
  return end;
}

}  // namespace play
