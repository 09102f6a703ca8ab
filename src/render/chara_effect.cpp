// The character effects' start values and per-frame motion.

#include <algorithm>

#include "render/chara_effect.h"

namespace render {
namespace {

// Kinds without a moving value: they last their execution time and blink.
bool IsTimed(int kind) { return kind == kCharaBlink || kind == kCharaTranslucent; }

}  // namespace

void StartCharaEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat, int32_t mode) {
  run = EffectRun{};
  if (kind < kCharaBurst || kind > kCharaBlur) return;
  run.kind = static_cast<int16_t>(kind);
  std::copy(std::begin(params), std::end(params), run.params);
  run.repeat = repeat;
  if (IsTimed(kind))
    StartTimedRun(run, params[0]);
  else
    StartValueRun(run, params[1], params[2], params[0]);
  SetExecutionMode(run, mode);
}

bool StepCharaEffect(EffectRun& run) {
  if (run.kind == 0) return false;
  if (IsTimed(run.kind)) StepBlink(run, run.params[1]);
  if (!AdvanceEffect(run)) return false;
  run = EffectRun{};
  return true;
}

}  // namespace render
