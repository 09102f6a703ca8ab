// Holding the game on the pause worker: how many frames a hold draws before
// it ends, which press ends a wait for a key, and how a closing program
// ends a hold.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/shell.h"
#include "input/input_poll.h"
#include "input/input_script.h"
#include "input/key_config.h"
#include "platform/clock.h"
#include "play/scene/game_hold.h"

namespace play {
namespace {

input::InputScript Script(const std::string& text) {
  input::InputScript script;
  std::string error;
  EXPECT_TRUE(input::ParseInputScript(text, script, error)) << error;
  return script;
}

// The frames of a hold as the test sees them: scripted keys, a clock that
// moves only when slept on, and counts of what the loop did.
class RecordingFrames : public HoldFrames {
 public:
  explicit RecordingFrames(const std::string& script) : devices_(Script(script)) {}

  bool AppActive() override {
    if (inactiveChecks > 0) {
      --inactiveChecks;
      return false;
    }
    return true;
  }
  bool QuitRequested() override { return quit; }
  void BeginFrame() override { ++begun; }
  void Poll(input::InputRecord& record) override {
    input::PollInput(record, devices_, input::DefaultKeyConfig(), 60);
    ++polls;
  }
  void PlaySound(int number) override { sounds.push_back(number); }
  void DrawAndPresent() override { ++drawn; }
  platform::Clock& Clock() override { return clock; }

  std::atomic<int> inactiveChecks{0};
  std::atomic<bool> quit{false};
  int begun = 0;
  int polls = 0;
  int drawn = 0;
  std::vector<int> sounds;
  platform::ManualClock clock;

 private:
  input::ScriptedInput devices_;
};

class GameHoldTest : public testing::Test {
 protected:
  void SetUp() override { core::ResetShellState(); }
  void TearDown() override {
    core::thPause().Exit();
    core::ResetShellState();
  }
};

TEST_F(GameHoldTest, AHoldEndsAfterItsDelayAndFrameCountOrOnAFreshPressOfTheFirstButton) {
  struct Case {
    const char* name;
    HoldState state;
    const char* script;
    HoldEnd end;
    int polls;  // frames the hold looked at; the last one ends it undrawn
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {"delay, then the frame count", {0, 3, false, 2}, "20 keys", HoldEnd::Frames, 6, {}},
      {"nothing to wait for", {0, 0, false, 0}, "20 keys", HoldEnd::Frames, 1, {}},
      {"buttons do not end a counted hold", {1, 0, false, 3}, "1 keys\n5 keys Z", HoldEnd::Frames, 4, {}},
      {"a key in mode 1", {1, 0, true, 0}, "2 keys\n1 keys Z", HoldEnd::Key, 3, {12}},
      {"a key in another mode", {2, 0, true, 0}, "2 keys\n1 keys Z", HoldEnd::Key, 3, {1}},
      {"a button held from before is no press", {0, 0, true, 1}, "3 keys Z\n2 keys\n1 keys Z", HoldEnd::Key, 6, {1}},
      {"the second button is no press", {0, 0, true, 0}, "1 keys\n2 keys X\n1 keys Z", HoldEnd::Key, 4, {1}},
      // Pressed during the delay and still held after it: released and
      // pressed again.
      {"a press during the delay", {0, 3, true, 0}, "1 keys\n5 keys Z\n1 keys\n1 keys Z", HoldEnd::Key, 8, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFrames frames(c.script);
    HoldState state = c.state;
    EXPECT_EQ(HoldOnWorker(core::thPause(), state, frames, input::InputRecord{}), c.end);
    EXPECT_EQ(frames.polls, c.polls);
    EXPECT_EQ(frames.begun, c.polls);
    EXPECT_EQ(frames.drawn, c.polls - 1);
    EXPECT_EQ(frames.sounds, c.sounds);
    EXPECT_FALSE(core::thPause().HasThread());
  }
}

TEST_F(GameHoldTest, TheHoldStartsFromAClearedCopyOfThePlayersRecord) {
  // The game's record ends with button 1 up: the hold's first frame with
  // button 1 down would look like a press if the hold went on from it.
  input::InputRecord game;
  input::SetInputWords(game, {0, 1});
  input::UpdateHistory(game);
  input::SetInputWords(game, {0, 0});
  input::UpdateHistory(game);
  RecordingFrames frames("2 keys Z\n1 keys\n1 keys Z");
  HoldState state{0, 0, true, 0};
  EXPECT_EQ(HoldOnWorker(core::thPause(), state, frames, game), HoldEnd::Key);
  EXPECT_EQ(frames.polls, 4);
}

TEST_F(GameHoldTest, WhileTheProgramIsInactiveTheHoldSleepsWithoutDrawing) {
  RecordingFrames frames("20 keys");
  frames.inactiveChecks = 5;
  HoldState state{0, 0, false, 2};
  EXPECT_EQ(HoldOnWorker(core::thPause(), state, frames, input::InputRecord{}), HoldEnd::Frames);
  EXPECT_EQ(frames.clock.NowMs(), 5u);
  EXPECT_EQ(frames.drawn, 2);
}

TEST_F(GameHoldTest, AClosingProgramEndsTheHoldAndTheCloseIsPassedOn) {
  // The window asked to close while the hold ran and its WM_QUIT did not
  // come: the hold gives it two seconds, then ends itself.
  RecordingFrames frames("20 keys");
  frames.quit = true;
  HoldState state{0, 0, true, 0};
  EXPECT_EQ(HoldOnWorker(core::thPause(), state, frames, input::InputRecord{}), HoldEnd::Quit);
  EXPECT_EQ(frames.clock.NowMs(), 2000u);
  EXPECT_EQ(frames.drawn, 0);
  core::MessageQueue::Pending pending;
  ASSERT_TRUE(core::MainWindowQueue().Take(pending));
  EXPECT_EQ(pending.record.message, core::WM_CLOSE);
}

}  // namespace
}  // namespace play
