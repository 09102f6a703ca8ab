#include <gtest/gtest.h>

#include "play/scroll_axis.h"

namespace play {
namespace {

TEST(ScrollAxis, SetUpFromTheStageSize) {
  ScrollAxis x, y;
  x.SetUp(0, 60, 0);
  y.SetUp(1, 15, 32);
  EXPECT_EQ(x.screenSize, 640);
  EXPECT_EQ(x.stageMin, 320);
  EXPECT_EQ(x.stageMax, 70 * 32);
  EXPECT_EQ(x.cells, 80);
  EXPECT_EQ(x.stride, 128);
  EXPECT_EQ(x.strideShift, 7);
  EXPECT_EQ(y.screenSize, 480);
  EXPECT_EQ(y.stageMax, 25 * 32);
  EXPECT_EQ(y.mapEnd, 512);
  ScrollAxis negative;
  negative.SetUp(0, -30, 0);
  EXPECT_EQ(negative.stageMax, 0);
}

TEST(ScrollAxis, ClampTable) {
  struct Case {
    int viewMin, viewMax;
    double position;
    double expected;
    bool atLimit;
  };
  const Case cases[] = {
      {320, 2240, 100, 320, true},     // before the start
      {320, 2240, 320, 320, true},     // at the start
      {320, 2240, 500, 500, false},    // inside
      {320, 2240, 1600, 1600, true},   // the right edge exactly at the end
      {320, 2240, 1900, 1600, true},   // past the end
      {320, 700, 330, 320, true},      // a view narrower than the screen stays at its start
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.position);
    ScrollAxis a;
    a.SetUp(0, 60, 0);
    a.viewMin = k.viewMin;
    a.viewMax = k.viewMax;
    a.position = k.position;
    a.Clamp();
    EXPECT_DOUBLE_EQ(a.position, k.expected);
    EXPECT_EQ(a.atLimit, k.atLimit);
  }
}

TEST(ScrollAxis, LimitsFromTheStageSettings) {
  ScrollAxis a;
  a.SetUp(0, 100, 0);
  a.SetLimits(true, 5, true, 40);
  EXPECT_EQ(a.viewMin, 320 + 5 * 32);
  EXPECT_EQ(a.viewMax, 320 + 40 * 32 + 32);
  a.SetLimits(true, 50, true, 10);  // an end before the start keeps the start
  EXPECT_EQ(a.viewMax, a.viewMin);
  a.SetLimits(false, 50, false, 10);
  EXPECT_EQ(a.viewMin, 320);
  EXPECT_EQ(a.viewMax, 110 * 32);
}

TEST(ScrollAxis, AutoScrollRunsToItsLimitAndStops) {
  ScrollAxis a;
  a.SetUp(0, 30, 0);  // stage area 320 .. 1280: the camera runs 320 .. 640
  a.SetAutoScroll(true, 30, 3);  // 3 dots per frame at S = 3: 1 per sub-step
  EXPECT_DOUBLE_EQ(a.speed, 1.0);
  a.position = 320;
  int steps = 0;
  while (!(a.atLimit && a.position > 320) && steps < 10000) {
    a.Advance();
    ++steps;
  }
  EXPECT_DOUBLE_EQ(a.position, 640);
  EXPECT_EQ(a.MovingSpeed(), 0.0);
  a.SetAutoScroll(false, 30, 3);
  EXPECT_EQ(a.speed, 0.0);
}

TEST(ScrollAxis, FollowCentresTheBoxWithinTheLimits) {
  ScrollAxis a;
  a.SetUp(0, 60, 0);
  a.Follow(1000, 32);
  EXPECT_DOUBLE_EQ(a.position, 1000 - (320 - 16));
  a.Follow(330, 32);
  EXPECT_DOUBLE_EQ(a.position, 320);
  a.Follow(2200, 32);
  EXPECT_DOUBLE_EQ(a.position, 70 * 32 - 640);
}

}  // namespace
}  // namespace play
