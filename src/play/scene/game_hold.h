#pragma once
// Holding the game: the simulation stops while the stage stays on screen
// (the extra-life announcement, the game-wait and wait-for-key commands).
// The hold loop is a substitute frame loop on the pause worker: it paces,
// polls its own copy of player 1's input, draws and presents the stage,
// while the game thread that started it waits for its end. The two never
// touch the game state at the same time.

#include <cstdint>

#include "core/worker_thread.h"
#include "input/input_record.h"
#include "platform/clock.h"

namespace play {

struct HoldState {
  int32_t mode = 0;         // 1: the key that ends the hold sounds 12, other modes sound 1
  int32_t delayFrames = 0;  // frames that pass before the keys or the frame count are looked at
  bool waitForKey = false;  // ends on a fresh press of the first button
  int32_t frameCount = 0;   // without waitForKey: frames after the delay
};

enum class HoldEnd : int {
  Frames = 0,  // the frame count ran out
  Key = 1,     // the first button was pressed: the buttons stay masked until all are released
  Quit = 2,    // WM_QUIT arrived (the program is closing)
  NotStarted = 3,  // the pause worker could not be started
};

// What a frame of the hold needs from around it.
class HoldFrames {
 public:
  virtual ~HoldFrames() = default;
  virtual bool AppActive() = 0;
  // The window is closing while the hold runs.
  virtual bool QuitRequested() = 0;
  // Paces the frame and checks the display (a display that cannot be
  // recovered closes the program).
  virtual void BeginFrame() = 0;
  // Fills `record` from the devices.
  virtual void Poll(input::InputRecord& record) = 0;
  // The replay hot keys: true when one was handled (the rest of the frame
  // is skipped). The base handles none.
  virtual bool HandleReplayHotKeys(const input::InputRecord& /*record*/) { return false; }
  virtual void PlaySound(int number) = 0;
  virtual void DrawAndPresent() = 0;
  virtual platform::Clock& Clock() = 0;
};

// The loop itself, on the calling worker, until it ends or WM_QUIT arrives
// in the worker's queue. `record` is the loop's own copy of player 1's
// record; it is cleared first. `state` counts down as the frames pass.
HoldEnd RunHoldLoop(core::WorkerThread& self, HoldState& state, HoldFrames& frames, input::InputRecord record);

// The starter: runs the loop on `worker` with a copy of `playerRecord` and
// blocks until it has ended. Afterwards a close requested meanwhile is
// passed on to the window (WM_CLOSE), otherwise it waits until the program
// is active again.
HoldEnd HoldOnWorker(core::WorkerThread& worker, HoldState& state, HoldFrames& frames,
                 const input::InputRecord& playerRecord);

}  // namespace play
