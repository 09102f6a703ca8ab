#pragma once
// Units of the stage: a block is 32 dots, a half block 16; the map has a
// margin of 10 blocks around the stage on every side; speeds from the
// project are tenths of a dot per frame.
//
// The speed factor S divides every frame into S simulation sub-steps.
// Velocities at run time are dots per sub-step, so a speed of v tenths per
// frame is v / 10 / S per sub-step and gravity is G / S² per sub-step.

#include <cmath>
#include <cstdint>

namespace defs {
class StageData;
}

namespace play {

inline constexpr int32_t kBlockDots = 32;
inline constexpr int32_t kHalfBlockDots = 16;
inline constexpr int32_t kMapMargin = 10;  // blocks
// A lifetime (sub-steps) of this length never runs out.
inline constexpr int32_t kEndlessLifetime = 2147483647;
// Counts a lifetime down by one sub-step; true once it has run out.
inline bool LifetimeRunsOut(int32_t& lifetime) { return lifetime != kEndlessLifetime && --lifetime < 0; }
inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

// std::floor, exactly, without the library call the target's baseline
// instruction set needs for it (positions are floored many times a sub-step).
inline double FloorDot(double dot) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52: from here on every double is whole
  if (!(std::fabs(dot) < kWhole)) return dot;     // also NaN and the infinities
  const double truncated = static_cast<double>(static_cast<int64_t>(dot));
  if (truncated > dot) return truncated - 1;
  return truncated < dot ? truncated : dot;  // a whole dot keeps its sign (-0.0)
}

// The block column or row of a dot coordinate: the integer part shifted
// arithmetically, so a coordinate left of or above the map gives a negative
// cell.
// Within the int32 range the floor is the truncation, one less below a
// negative fraction (the same as FloorDot, with one conversion less).
inline int32_t CellOf(double dot) {
  if (dot > -2147483648.0 && dot < 2147483648.0) {
    int32_t whole = static_cast<int32_t>(dot);
    if (static_cast<double>(whole) > dot) --whole;
    return whole >> 5;
  }
  return static_cast<int32_t>(FloorDot(dot)) >> 5;
}
// floor(dot) mod 32: how far into its block a coordinate lies.
inline int32_t DotInBlock(double dot) { return static_cast<int32_t>(static_cast<int64_t>(FloorDot(dot)) & 31); }

// The most sub-steps a frame runs, whatever level a damaged stage holds.
inline constexpr int32_t kMaxSubSteps = 1000;

// The values fixed by the stage's hit-test level when the stage is set up.
struct SpeedFactor {
  int32_t subSteps = 1;          // S
  double subStepsReal = 1;       // S as a divisor
  double maxSpeed = 6;           // per sub-step
  double gravity = 0.4;          // per sub-step (G / S²)
  double stageGravity = 0.4;     // G, per frame
  int32_t fallDelay = 8;         // sub-steps in the air before a walker falls
  int32_t subStepsPerTenth = 6;  // sub-steps in a tenth of a second (6 × S)

  static SpeedFactor FromStage(const defs::StageData& stage);
  // From a hit-test level (1..19) and the stage's gravity per frame.
  static SpeedFactor FromLevel(int32_t speedLevel, double stageGravity);

  // Tenths of a dot per frame as dots per sub-step.
  double PerSubStep(double tenthsPerFrame) const { return tenthsPerFrame / 10.0 / subStepsReal; }
  // "止まりやすさ": how fast inertia dies away, a deceleration in hundredths
  // of a dot per frame per frame, as dots per sub-step per sub-step.
  double FrictionOf(int32_t stopEase) const { return stopEase * 0.01 / (subStepsReal * subStepsReal); }
};

}  // namespace play
