/*
 * Checks the filters that turn held directions and buttons into single menu steps, along with
 * setting, clearing and resetting a record. MenuRepeat and MenuButtons overwrite the record's
 * current word with what a menu may see and carry their memory of earlier frames in the same
 * record. A test therefore writes the raw word again before each call and keeps one record for a
 * whole sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/input_record.h"

namespace {

using namespace input;

// The frames (0-based) on which a menu sees `held` while it is held for
// `frames` frames after `idle` frames of nothing.
std::vector<int> RepeatFrames(InputRecord& record, uint16_t held, int frames, int idle = 1) {
  std::vector<int> seen;
  // Released frames come first so that the first held frame counts as a new press, even on a
  // record used before.
  for (int f = 0; f < idle; ++f) {
    record.directions = 0;
    MenuRepeat(record);
  }
  for (int f = 0; f < frames; ++f) {
    record.directions = held;
    MenuRepeat(record);
    if (record.directions & held) seen.push_back(f);
  }
  return seen;
}

TEST(MenuRepeat, HeldDirectionPassesFirstFrameThenEveryInterval) {
  struct Case {
    int delay, interval;
    uint16_t held;
    std::vector<int> seen;
  };
  // After frame 0, a held frame passes once it has reached the delay and is a multiple of the
  // interval. With delay 18 and interval 7, frame 18 is no multiple, so the repeats come at 21 and
  // 28. Thirty frames end at 29, which is why 18 and 6 give no 30.
  const Case kCases[] = {
      {20, 4, kRight, {0, 20, 24, 28}},
      {18, 6, kUp, {0, 18, 24}},
      {18, 7, kDown, {0, 21, 28}},  // the first repeat waits for a multiple
      {0, 1, kLeft, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
      {5, 0, kRight, {0}},   // no interval: no repeat, and no division by zero
      {5, -3, kRight, {0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " interval " << c.interval);
    InputRecord record;
    SetRepeat(record, c.delay, c.interval);
    EXPECT_EQ(RepeatFrames(record, c.held, 30), c.seen);
  }
}

TEST(MenuRepeat, AxesRepeatIndependently) {
  InputRecord record;
  SetRepeat(record, 4, 2);
  std::vector<uint16_t> seen;
  // Right held from frame 0; up added on frame 3. Adding up does not restart
  // the horizontal count, and changing right to left does.
  const uint16_t kHeld[] = {kRight, kRight, kRight, kRight | kUp, kRight | kUp, kRight | kUp,
                            kRight | kUp, kLeft | kUp, kLeft | kUp};
  for (uint16_t held : kHeld) {
    record.directions = held;
    MenuRepeat(record);
    seen.push_back(record.directions);
  }
  // Right counts from frame 0 and passes again at 4 and 6. Up counts from frame 3, so its first
  // repeat is frame 7, the same frame on which left arrives as a new press. On frame 8 left has
  // count 1 and up has 5, so nothing passes.
  const std::vector<uint16_t> kExpected = {kRight, 0, 0, kUp, kRight, 0, kRight, kLeft | kUp, 0};
  EXPECT_EQ(seen, kExpected);
  // The unmasked values are what the next frame compares against.
  EXPECT_EQ(record.previous & 0xFF, (kLeft | kUp) | ((kLeft | kUp) << 4));
}

TEST(MenuButtons, EachPressPassesOnce) {
  struct Case {
    const char* name;
    uint16_t mask;
    std::vector<uint16_t> pressed, seen;
  };
  // The masked buttons share one latch that opens again only when all of them are released. In the
  // second case button 2 joins while button 1 is down, and stays hidden even after button 1 is let
  // go. In the third, bit 4 lies outside mask 3 and passes on each frame.
  const Case kCases[] = {
      {"a press held for three frames", 3, {1, 1, 1, 0, 1}, {1, 0, 0, 0, 1}},
      {"a second button during the first", 3, {1, 3, 2, 0}, {1, 0, 0, 0}},
      {"buttons outside the mask pass untouched", 3, {4, 5, 5, 4}, {4, 5, 4, 4}},
      {"mask 0 means all eight", 0, {0x80, 0x80, 0, 0x80}, {0x80, 0, 0, 0x80}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    InputRecord record;
    std::vector<uint16_t> seen;
    for (uint16_t buttons : c.pressed) {
      record.buttons = buttons;
      MenuButtons(record, c.mask);
      seen.push_back(record.buttons);
    }
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(InputRecord, WordsClearAndReset) {
  InputRecord record;
  SetInputWords(record, {kDown | kLeft, 0x42});
  // Direction codes number a three by three grid from the top left, so down-left is 7 and the
  // centre, no direction, is 5.
  EXPECT_EQ(record.directionCode, 7);
  EXPECT_EQ(GetInputWords(record).directions, kDown | kLeft);
  EXPECT_EQ(GetInputWords(record).buttons, 0x42);
  ClearButtons(record);
  EXPECT_EQ(record.buttons, 0);
  ClearDirections(record);
  EXPECT_EQ(record.directions, 0);
  // Clearing must reset the code as well as the bits, and its neutral value is 5, not 0.
  EXPECT_EQ(record.directionCode, 5);

  // Settings and running state are both made non-default first. Resetting keeps the repeat timing
  // and joystick masks but drops the latch, counters, words, history and events.
  SetRepeat(record, 30, 3);
  record.joystickButtonMasks[2] = 0x100;
  record.buttonLatch = true;
  record.repeatCountH = 9;
  record.buttons = 1;
  // Without these two updates the history and event lists would already be empty and the checks on
  // them would prove nothing.
  UpdateHistory(record);
  UpdateEvents(record);
  ResetInputRecord(record);
  EXPECT_EQ(record.repeatDelay, 30);
  EXPECT_EQ(record.repeatInterval, 3);
  EXPECT_EQ(record.joystickButtonMasks[2], 0x100);
  EXPECT_FALSE(record.buttonLatch);
  EXPECT_EQ(record.repeatCountH, 0);
  EXPECT_EQ(record.buttons, 0);
  EXPECT_EQ(record.history[1].used, 0);
  EXPECT_EQ(KeyEvents(record, 10)->count, 0);
}

}  // namespace
