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

bool AdvanceEffect(EffectRun& run) {
  run.phase = (run.phase + 1) % 360;
  run.elapsed += 1;
  // The value passes its end exactly when the frames pass the execution
  // time; counting frames keeps rounding from ending a run a frame early and
  // ends runs whose value does not move.
  const bool finished = run.elapsed > run.frames;
  if (finished && run.repeat) run.elapsed = 0;
  if (!run.timed) run.current = run.start + (run.end - run.start) * (run.elapsed / run.frames);
  return finished && !run.repeat;
}

}  // namespace render
