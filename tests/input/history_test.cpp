#include <gtest/gtest.h>

#include <vector>

#include "input/input_record.h"

namespace {

using namespace input;

void Frame(InputRecord& record, uint16_t directions, uint16_t buttons) {
  SetInputWords(record, {directions, buttons});
  UpdateHistory(record);
  UpdateEvents(record);
}

TEST(History, ValueFramesAgoWalksBackOverRuns) {
  InputRecord record;
  EXPECT_EQ(ValueFramesAgo(record, 0, 0), 0);  // nothing recorded yet
  // Directions: 3 frames left, 2 frames none, 4 frames right (newest).
  for (int i = 0; i < 3; ++i) Frame(record, kLeft, 1);
  for (int i = 0; i < 2; ++i) Frame(record, 0, 1);
  for (int i = 0; i < 4; ++i) Frame(record, kRight, 2);
  const int32_t kExpected[] = {kRight, kRight, kRight, kRight, 0, 0, kLeft, kLeft, kLeft};
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ValueFramesAgo(record, 0, n), kExpected[n]);
  }
  // Beyond the recorded frames: the oldest value.
  EXPECT_EQ(ValueFramesAgo(record, 0, 9), kLeft);
  EXPECT_EQ(ValueFramesAgo(record, 0, 1000000), kLeft);
  // Buttons keep their own ring.
  EXPECT_EQ(ValueFramesAgo(record, 1, 3), 2);
  EXPECT_EQ(ValueFramesAgo(record, 1, 4), 1);
  EXPECT_EQ(ValueFramesAgo(record, 1, 50), 1);
}

TEST(History, RingKeepsTheNewest32Values) {
  InputRecord record;
  // 40 distinct button values, two frames each: values 0..7 fall out.
  for (uint16_t v = 0; v < 40; ++v) {
    Frame(record, 0, v);
    Frame(record, 0, v);
  }
  EXPECT_EQ(record.history[1].used, kHistoryLength);
  EXPECT_EQ(ValueFramesAgo(record, 1, 0), 39);
  EXPECT_EQ(ValueFramesAgo(record, 1, 2), 38);
  EXPECT_EQ(ValueFramesAgo(record, 1, 63), 8);
  EXPECT_EQ(ValueFramesAgo(record, 1, 64), 8);  // older frames are gone
  EXPECT_EQ(ValueFramesAgo(record, 1, 500), 8);
  // The direction value never changed: one entry, 80 frames.
  EXPECT_EQ(record.history[0].used, 1);
  EXPECT_EQ(record.history[0].entries[record.history[0].newest].frames, 80);
}

TEST(History, FrameCountStopsAtInt32Max) {
  InputRecord record;
  Frame(record, kUp, 0);
  record.history[0].entries[record.history[0].newest].frames = INT32_MAX - 1;
  record.directionEvents[1].runs[0].frames = INT32_MAX - 1;
  for (int i = 0; i < 3; ++i) Frame(record, kUp, 0);
  EXPECT_EQ(record.history[0].entries[record.history[0].newest].frames, INT32_MAX);
  EXPECT_EQ(KeyEvents(record, 3)->runs[0].frames, INT32_MAX);
  EXPECT_EQ(ValueFramesAgo(record, 0, INT32_MAX - 1), kUp);
}

// The runs of one key list, newest first, as (pressed, frames) pairs.
std::vector<std::pair<int, int>> Runs(const InputRecord& record, int key) {
  std::vector<std::pair<int, int>> out;
  const EventList* list = KeyEvents(record, key);
  for (int i = 0; i < list->count; ++i) out.emplace_back(list->runs[i].value, list->runs[i].frames);
  return out;
}

TEST(Events, EachKeyListFollowsItsDirectionOrButton) {
  InputRecord record;
  Frame(record, 0, 0);
  Frame(record, kLeft, 1);
  Frame(record, kLeft, 1);
  Frame(record, kLeft | kUp, 3);
  Frame(record, kLeft | kRight, 0);  // cancels out: no direction
  using R = std::vector<std::pair<int, int>>;
  EXPECT_EQ(Runs(record, 0), (R{{1, 1}, {0, 3}, {1, 1}}));  // no direction
  EXPECT_EQ(Runs(record, 1), (R{{0, 2}, {1, 2}, {0, 1}}));  // left
  EXPECT_EQ(Runs(record, 2), (R{{0, 5}}));                  // right
  EXPECT_EQ(Runs(record, 5), (R{{0, 1}, {1, 1}, {0, 3}}));  // up-left
  EXPECT_EQ(Runs(record, 9), (R{{0, 1}, {1, 3}, {0, 1}}));  // any direction
  EXPECT_EQ(Runs(record, 10), (R{{0, 1}, {1, 3}, {0, 1}})); // any button
  EXPECT_EQ(Runs(record, 11), (R{{0, 1}, {1, 3}, {0, 1}})); // button 1
  EXPECT_EQ(Runs(record, 12), (R{{0, 1}, {1, 1}, {0, 3}})); // button 2
  EXPECT_EQ(KeyEvents(record, -1), nullptr);
  EXPECT_EQ(KeyEvents(record, 19), nullptr);

  // Each key number reaches the list of its own direction.
  const struct {
    uint16_t directions;
    int key;
  } kKeys[] = {{0, 0},           {kLeft, 1},          {kRight, 2},        {kUp, 3},
               {kDown, 4},       {kUp | kLeft, 5},    {kDown | kLeft, 6}, {kUp | kRight, 7},
               {kDown | kRight, 8}};
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.key);
    InputRecord r;
    Frame(r, k.directions, 0);
    for (int key = 0; key < 10; ++key) {
      const bool expected = key == k.key || (key == 9 && k.key != 0);
      EXPECT_EQ(KeyEvents(r, key)->runs[0].value, expected ? 1 : 0) << "key " << key;
    }
  }
}

TEST(Events, ListsKeepTheNewest32Runs) {
  InputRecord record;
  for (int i = 0; i < 50; ++i) Frame(record, 0, (i % 2) ? 1 : 0);
  const EventList* button1 = KeyEvents(record, 11);
  EXPECT_EQ(button1->count, kEventLength);
  EXPECT_EQ(button1->runs[0].value, 1);   // frame 49 pressed
  EXPECT_EQ(button1->runs[31].value, 0);  // frame 18 released
  for (int i = 0; i < kEventLength; ++i) EXPECT_EQ(button1->runs[i].frames, 1);
}

}  // namespace
