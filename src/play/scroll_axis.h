#pragma once
// One axis of the camera (X or Y). The camera shows [position, position +
// screenSize) of the map, kept inside the scroll limits [viewMin, viewMax);
// the limits start as the stage area and the stage's scroll settings narrow
// them. An axis either follows hero 1 or scrolls by itself at `speed` dots
// per sub-step.

#include <cstdint>

namespace play {

struct ScrollAxis {
  double position = 0;
  bool atLimit = false;
  int32_t axis = 0;  // 0 X, 1 Y
  int32_t screenSize = 640;
  int32_t viewMin = 0;
  int32_t viewMax = 0;
  int32_t stageMin = 0;
  int32_t stageMax = 0;
  int32_t margin = 10;
  int32_t mapEnd = 640;
  int32_t cells = 0;
  int32_t stride = 0;  // X only
  int32_t strideShift = 0;
  double speed = 0;
  bool autoScroll = false;
  // The chosen auto-scroll speed in tenths of a dot per frame; kept while
  // the axis stands, so that switching the auto-scroll on again uses it.
  double speedTenths = 0;

  // Sets the axis up for a stage `size` blocks long (its width for X, its
  // height for Y) whose scroll extent setting is `extent`.
  void SetUp(int32_t axisIndex, int32_t size, int32_t extent);
  // `tenths` in tenths of a dot per frame; S the sub-steps per frame.
  void SetAutoScroll(bool on, double tenths, double subSteps);
  // Start and end in blocks of the stage; each applies only when switched on.
  void SetLimits(bool startOn, int32_t start, bool endOn, int32_t end);
  // Keeps the camera inside the limits and records whether it stopped at one.
  void Clamp();
  // One sub-step of auto-scroll: moves by `speed`, then clamps.
  void Advance();
  // Puts a box of `boxSize` at `boxStart` in the middle of the screen, inside
  // the limits (the camera following the hero).
  void Follow(double boxStart, int32_t boxSize);
  // The speed the scroll moves at now: 0 when the axis is stopped.
  double MovingSpeed() const { return autoScroll && !atLimit ? speed : 0.0; }
};

}  // namespace play
