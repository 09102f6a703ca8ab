// Key sequences fed frame by frame through the input records: presses,
// holds, releases, durations, sequences of steps with gaps, the edge rule
// of keyLevel 0 against keyLevel 1, keys relative to the facing.

#include <gtest/gtest.h>

#include <utility>

#include "play/flow_fixture.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;

// Checks on which frames a flow guarded by key steps starts. Step builds one key condition, Frames
// expands runs of equal input into one pair of words per frame, and StartFrames plays that input
// to a hero in a fresh world and collects the frames where startedNow is set. A frame's input has
// to be written before the frame is stepped, because the flow is tested against the record during
// the step.
constexpr int kKeyRight = 2;
constexpr int kButton1 = 11;
// A bit of the button word, whereas kButton1 is an index into the keys of a condition; the tests
// press the first to satisfy the second.
constexpr uint16_t kA = 1;

const std::vector<std::string> kFloor = {"......", "......", "######"};

flow::cKeyCond Step(std::vector<std::pair<int, int8_t>> keys, bool anyDuration = true, int16_t minFrames = 0,
                    int16_t maxFrames = 0, int8_t mode = flow::kKeyModeAll) {
  flow::cKeyCond k;
  // Sized to the whole key count first, so the indexed writes below stay in range and a key that
  // is not named is ignored.
  k.keys.assign(flow::kKeyCount, flow::kKeyIgnored);
  for (auto [key, state] : keys) k.keys[static_cast<size_t>(key)] = state;
  k.anyDuration = anyDuration ? 1 : 0;
  k.minFrames = minFrames;
  k.maxFrames = maxFrames;
  k.mode = mode;
  return k;
}

// A hero whose one flow has the key steps and a command that takes no time;
// feeds (directions, buttons) per frame and returns on which frames
// (1-based) the flow started.
std::vector<int> StartFrames(const std::vector<flow::cKeyCond>& steps, const std::vector<std::pair<uint16_t, uint16_t>>& input,
                             int8_t keyLevel = 0, int8_t keyGap = 0, int32_t facing = 1) {
  FlowWorld fw(kFloor);
  Character& hero = fw.Add(64, 0, true, kFlyThrough, facing);
  // A wait of time 0 ends in the frame it starts, so the flow can start again on the next frame
  // and a held key can show up as several starts.
  flow::cFlow f = Flow({Cmd(flow::kCmdWait, 0)});
  f.keys = steps;
  f.keyLevel = keyLevel;
  f.keyGap = keyGap;
  fw.Install(hero, {f});
  std::vector<int> started;
  for (size_t i = 0; i < input.size(); ++i) {
    fw.Input(input[i].first, input[i].second);
    fw.Frame(false);
    if (hero.flows.states[0]->startedNow) started.push_back(static_cast<int>(i) + 1);
  }
  return started;
}

std::vector<std::pair<uint16_t, uint16_t>> Frames(std::vector<std::pair<int, std::pair<uint16_t, uint16_t>>> runs) {
  std::vector<std::pair<uint16_t, uint16_t>> out;
  // A count of 0 adds no frames, which the gap test uses for a pause of 0.
  for (auto [count, words] : runs) out.insert(out.end(), static_cast<size_t>(count), words);
  return out;
}

TEST(KeySequences, APressStartsOnceWithKeyLevel0AndEveryFrameWithKeyLevel1) {
  const auto input = Frames({{2, {0, 0}}, {3, {0, kA}}, {1, {0, 0}}, {2, {0, kA}}});
  const auto held = Step({{kButton1, flow::kKeyHeld}});
  // A is down on frames 3 to 5 and 7 to 8. Level 0 reports the first frame of both presses, level
  // 1 all five frames.
  EXPECT_EQ(StartFrames({held}, input, 0), (std::vector<int>{3, 7}));
  EXPECT_EQ(StartFrames({held}, input, 1), (std::vector<int>{3, 4, 5, 7, 8}));
}

TEST(KeySequences, AReleasedKeyAndHoldDurations) {
  const auto input = Frames({{1, {0, kA}}, {6, {0, 0}}, {4, {0, kA}}});
  // A is up from frame 2 to frame 7, yet level 0 counts the change once.
  EXPECT_EQ(StartFrames({Step({{kButton1, flow::kKeyReleased}})}, input), (std::vector<int>{2}));
  // Held for 3 to 5 frames: true from the 3rd frame of the second press.
  EXPECT_EQ(StartFrames({Step({{kButton1, flow::kKeyHeld}}, false, 3, 5)}, input), (std::vector<int>{10}));
  // The second press begins on frame 8, so frame 10 is its third and frame 11 its fourth, both
  // within 3 to 5.
  EXPECT_EQ(StartFrames({Step({{kButton1, flow::kKeyHeld}}, false, 3, 5)}, input, 1), (std::vector<int>{10, 11}));
}

TEST(KeySequences, StepsFollowEachOtherWithinTheGap) {
  const auto right = Step({{kKeyRight, flow::kKeyHeld}});
  const auto a = Step({{kButton1, flow::kKeyHeld}});
  struct Row {
    const char* name;
    int pause;  // frames with nothing held between the two steps
    int8_t gap;
    bool starts;
  };
  for (const Row& row : {Row{"straight after", 0, 0, true}, Row{"one frame late, no gap", 1, 0, false},
                         Row{"one frame late, gap 1", 1, 1, true},
                         Row{"two frames late, gap 1", 2, 1, false}, Row{"two frames late, gap 2", 2, 2, true},
                         Row{"three frames late, gap 2", 3, 2, false}}) {
    SCOPED_TRACE(row.name);
    auto input = Frames({{3, {input::kRight, 0}}, {row.pause, {0, 0}}, {1, {0, kA}}, {2, {0, 0}}});
    // Right fills frames 1 to 3, so A lands on frame 4 plus the pause: a pause of 2 with a gap of
    // 2 starts on frame 6, with a gap of 1 not at all.
    const std::vector<int> expected = row.starts ? std::vector<int>{4 + row.pause} : std::vector<int>{};
    EXPECT_EQ(StartFrames({right, a}, input, 0, row.gap), expected);
  }
}

TEST(KeySequences, TheLastChanceMustNotFindTheLaterStepAlreadyHeld) {
  // Right, then right and A together: the earlier step is found one frame
  // later than where the search began, where A already holds too.
  const auto right = Step({{kKeyRight, flow::kKeyHeld}});
  const auto a = Step({{kButton1, flow::kKeyHeld}});
  const auto input = Frames({{2, {0, 0}}, {1, {input::kRight, kA}}});
  EXPECT_EQ(StartFrames({right, a}, input), (std::vector<int>{}));
  FlowWorld fw(kFloor);
  // With setting 39 at 1 the same input does start the flow. The world is built by hand because
  // StartFrames offers no way to change a setting.
  fw.system.SetSetting(39, 1);
  Character& hero = fw.Add(64, 0, true, kFlyThrough, 1);
  flow::cFlow f = Flow({Cmd(flow::kCmdWait, 0)});
  f.keys = {right, a};
  fw.Install(hero, {f});
  for (auto words : input) {
    fw.Input(words.first, words.second);
    fw.Frame(false);
  }
  EXPECT_TRUE(hero.flows.states[0]->startedNow);
}

TEST(KeySequences, KeysRelativeToTheFacingSwapLeftAndRight) {
  auto ahead = Step({{kKeyRight, flow::kKeyHeld}});
  // Facing 0 makes the right key match a press of left; facing 1 leaves it as right.
  ahead.facingRelative = 1;
  const auto pressLeft = Frames({{1, {0, 0}}, {1, {input::kLeft, 0}}});
  const auto pressRight = Frames({{1, {0, 0}}, {1, {input::kRight, 0}}});
  EXPECT_EQ(StartFrames({ahead}, pressLeft, 0, 0, 0), (std::vector<int>{2}));
  EXPECT_EQ(StartFrames({ahead}, pressRight, 0, 0, 0), (std::vector<int>{}));
  EXPECT_EQ(StartFrames({ahead}, pressRight, 0, 0, 1), (std::vector<int>{2}));
}

TEST(KeySequences, ModesAnyAndExactlyOne) {
  // Right alone, nothing, then both keys. The empty frame lets the any mode start a second time at
  // level 0; exactly one fails on frame 3 because two keys hold.
  const auto input = Frames({{1, {input::kRight, 0}}, {1, {0, 0}}, {1, {input::kRight, kA}}});
  const std::vector<std::pair<int, int8_t>> keys = {{kKeyRight, flow::kKeyHeld}, {kButton1, flow::kKeyHeld}};
  EXPECT_EQ(StartFrames({Step(keys, true, 0, 0, flow::kKeyModeAny)}, input), (std::vector<int>{1, 3}));
  EXPECT_EQ(StartFrames({Step(keys, true, 0, 0, flow::kKeyModeOne)}, input), (std::vector<int>{1}));
  EXPECT_EQ(StartFrames({Step(keys, true, 0, 0, flow::kKeyModeAll)}, input), (std::vector<int>{3}));
}

TEST(KeySequences, TheFlowRemembersTheDirectionHeldWhenItStarted) {
  FlowWorld fw(kFloor);
  Character& hero = fw.Add(64, 0, true, kFlyThrough, 1);
  flow::cFlow f = Flow({Cmd(flow::kCmdWait, 5)});
  f.keys = {Step({{kButton1, flow::kKeyHeld}})};
  fw.Install(hero, {f});
  fw.Input(input::kUp | input::kLeft, kA);
  fw.Frame(false);
  EXPECT_EQ(hero.flows.states[0]->startInput, 5);  // up-left
}

}  // namespace
}  // namespace play
