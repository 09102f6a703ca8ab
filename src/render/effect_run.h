#pragma once
// The run state shared by the whole-screen effect and the character effects:
// a value that moves from a start setting to an end setting over an execution
// time (in tenths of a second, six frames each), or, for kinds without such a
// value, a frame count against the execution time.

#include <cstdint>

namespace render {

struct EffectRun {
  int16_t kind = 0;  // 0 = none
  int32_t params[5] = {};
  double current = 0;
  double step = 0;   // change of `current` per frame (for shaking: of the offset)
  double start = 0, end = 0;
  bool timed = false;
  double elapsed = 0;  // frames since the run (re)started
  double frames = 0;   // the execution time in frames
  int32_t repeat = 0;  // non-zero: a finished run starts again
  int32_t mode = 0;    // ExecutionMode
  bool backward = false;  // the present leg runs from the end setting to the start
  int32_t phase = 0;   // wave phase in degrees, 0..359
  bool toggle = false;
  int32_t toggleCount = 0;
};

inline constexpr int kFramesPerTenth = 6;

// How a run goes through its settings: start to end, end to start, or start
// to end and back. With `repeat` a finished leg starts again (a there-and-back
// run in the other direction); without it a there-and-back run still runs its
// backward leg once before it ends.
enum ExecutionMode : int32_t { kRunForward = 0, kRunReversed = 1, kRunThereAndBack = 2 };

// Sets the mode and the direction of the first leg; call after Start*Run.
void SetExecutionMode(EffectRun& run, int32_t mode);
// How far the present leg has gone from the start setting towards the end
// setting, 0 at the start setting and 1 at the end setting (either direction).
double Progress(const EffectRun& run);

// Toggles `run.toggle` each time `interval` frames have passed (blinking).
void StepBlink(EffectRun& run, int32_t interval);

// Prepares `run` to move from `start` to `end` over executionTime tenths.
void StartValueRun(EffectRun& run, double start, double end, int32_t executionTime);
// Prepares `run` to last executionTime tenths without a moving value.
void StartTimedRun(EffectRun& run, int32_t executionTime);

// One frame of the time model; true when the run has finished (a repeating
// run starts over instead and never finishes).
bool AdvanceEffect(EffectRun& run);

}  // namespace render
