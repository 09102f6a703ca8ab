#include "render/effect_run.h"

#include <algorithm>

namespace render {
namespace {

// Execution times below one tenth would make the step infinite.
double FramesOf(int32_t executionTime) { return std::max(executionTime, 1) * double{kFramesPerTenth}; }

}  // namespace

void StartValueRun(EffectRun& run, double start, double end, int32_t executionTime) {
  run.timed = false;
  run.start = start, run.end = end;
  run.current = start;
  run.frames = FramesOf(executionTime);
  run.step = (end - start) / run.frames;
  run.elapsed = 0;
  run.phase = 0;
}

void StartTimedRun(EffectRun& run, int32_t executionTime) {
  run.timed = true;
  run.elapsed = 0;
  run.phase = 0;
  run.current = run.start = run.end = 0;
  run.step = 0;
  run.frames = FramesOf(executionTime);
}

void SetExecutionMode(EffectRun& run, int32_t mode) {
  run.mode = mode == kRunReversed || mode == kRunThereAndBack ? mode : kRunForward;
  run.backward = run.mode == kRunReversed;
  if (!run.timed) run.current = run.start + (run.end - run.start) * Progress(run);
}

double Progress(const EffectRun& run) {
  const double along = std::min(run.elapsed / run.frames, 1.0);
  return run.backward ? 1.0 - along : along;
}

void StepBlink(EffectRun& run, int32_t interval) {
  if (++run.toggleCount >= std::max(interval, 1)) {
    run.toggle = !run.toggle;
    run.toggleCount = 0;
  }
}

bool AdvanceEffect(EffectRun& run) {
  run.phase = (run.phase + 1) % 360;
  run.elapsed += 1;
  // The value passes its end exactly when the frames pass the execution
  // time; counting frames keeps rounding from ending a run a frame early and
  // ends runs whose value does not move.
  bool finished = run.elapsed > run.frames;
  if (finished) {
    if (run.mode == kRunThereAndBack && (run.repeat || !run.backward)) {
      run.backward = !run.backward;
      run.elapsed = 0;
      finished = false;
    } else if (run.repeat) {
      run.elapsed = 0;
      finished = false;
    }
  }
  if (!run.timed) {
    // Past the end of a finished leg the value goes on beyond its setting, as
    // the per-frame step carries it.
    const double along = run.elapsed / run.frames;
    run.current = run.start + (run.end - run.start) * (run.backward ? 1.0 - along : along);
  }
  return finished;
}

}  // namespace render
