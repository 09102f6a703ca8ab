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
  bool finished;
  if (run.timed || run.step == 0) {
    // A value that does not move (equal start and end) would never pass its
    // end: such a run lasts its execution time like a timed one.
    finished = run.elapsed > run.frames;
  } else {
    run.current += run.step;
    finished = run.step > 0 ? run.current > run.end : run.current < run.end;
  }
  if (finished && run.repeat) {
    run.elapsed = 0;
    run.current = run.start;
  }
  return finished && !run.repeat;
}

}  // namespace render
