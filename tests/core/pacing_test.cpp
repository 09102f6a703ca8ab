#include <gtest/gtest.h>

#include <vector>

#include "core/pacing.h"

namespace {

using core::Direct3DPacer;
using core::DirectDrawPacer;
using core::FrameRateCounter;
using core::FrameTimeRing;

// Start times of the frames the DirectDraw pacer lets through in `ms`
// milliseconds, trying every millisecond.
std::vector<uint32_t> DirectDrawStarts(int targetFps, uint32_t ms) {
  DirectDrawPacer pacer;
  std::vector<uint32_t> starts;
  for (uint32_t now = 1000; now < 1000 + ms; ++now)
    if (pacer.TryStart(now, targetFps)) starts.push_back(now - 1000);
  return starts;
}

TEST(DirectDrawPacer, StepsByWholeMillisecondsOfTheRate) {
  struct Case {
    int fps;
    uint32_t step;
  };
  for (Case c : {Case{60, 16}, Case{30, 33}, Case{120, 8}, Case{1000, 1}}) {
    SCOPED_TRACE(c.fps);
    auto starts = DirectDrawStarts(c.fps, 200);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], 0u);  // the first frame starts at once
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], c.step);
  }
  // 62.5 frames a second at 60: the integer step gives 16 ms frames.
  EXPECT_EQ(DirectDrawStarts(60, 1000).size(), 63u);
}

TEST(DirectDrawPacer, ARateOfZeroDoesNotPace) {
  EXPECT_EQ(DirectDrawStarts(0, 10).size(), 10u);
}

TEST(DirectDrawPacer, SurvivesTheClockWrapping) {
  DirectDrawPacer pacer;
  uint32_t now = 0xFFFFFFF0u;
  EXPECT_TRUE(pacer.TryStart(now, 60));
  EXPECT_FALSE(pacer.TryStart(now + 15, 60));
  EXPECT_TRUE(pacer.TryStart(now + 16, 60));  // due time past the wrap
}

TEST(Direct3DPacer, SpreadsTheRemainderOverEachWindow) {
  Direct3DPacer pacer;
  std::vector<uint32_t> starts;
  for (uint32_t now = 0; now < 2000; ++now)
    while (pacer.IsDue(now, 60)) starts.push_back(now);
  // Frame n of a window is due at n * 1000 / 60 ms after its start.
  EXPECT_EQ(starts[0], 0u);
  EXPECT_EQ(starts[1], 17u);  // 16.67 ms
  EXPECT_EQ(starts[2], 34u);  // 33.3 ms
  EXPECT_EQ(starts[3], 50u);
  EXPECT_EQ(starts[59], 984u);  // 983.3 ms
  // The 60th frame restarts the window at the current time, whose first
  // frame is due at once.
  EXPECT_EQ(starts[60], 984u);
  EXPECT_EQ(starts[61], 1001u);
  EXPECT_EQ(starts.size(), 122u);
}

TEST(Direct3DPacer, ZeroRateIsAlwaysDue) {
  Direct3DPacer pacer;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pacer.IsDue(0, 0));
}

TEST(Direct3DPacer, WaitSleepsUntilDue) {
  platform::ManualClock clock(500);
  Direct3DPacer pacer;
  pacer.Wait(clock, 60);
  EXPECT_EQ(clock.NowMs(), 500u);
  pacer.Wait(clock, 60);
  EXPECT_EQ(clock.NowMs(), 517u);
}

TEST(FrameRateCounter, PublishesTheCountOfEachFullSecond) {
  FrameRateCounter counter;
  uint32_t now = 5000;
  for (int i = 0; i < 60; ++i, now += 16) counter.CountFrame(now);
  EXPECT_EQ(counter.fps(), 0);  // 944 ms so far
  for (int i = 0; i < 4; ++i, now += 16) counter.CountFrame(now);
  // The 64th frame, at 1008 ms, closes the window.
  EXPECT_EQ(counter.fps(), 64);
  for (int i = 0; i < 25; ++i, now += 40) counter.CountFrame(now);
  EXPECT_EQ(counter.fps(), 64);  // the next window has run 976 ms
  counter.CountFrame(now);
  EXPECT_EQ(counter.fps(), 26);
}

TEST(FrameTimeRing, AverageRefreshesEverySixteenFrames) {
  FrameTimeRing ring;
  for (int i = 0; i < 15; ++i) ring.Add(10);
  EXPECT_EQ(ring.average(), 0);
  ring.Add(26);  // sum 176 → 11
  EXPECT_EQ(ring.average(), 11);
  for (int i = 0; i < 15; ++i) ring.Add(3);
  EXPECT_EQ(ring.average(), 11);
  ring.Add(3);  // 16 × 3 = 48 → 3
  EXPECT_EQ(ring.average(), 3);
}

}  // namespace
