#include "play/status/hit_points.h"

#include <algorithm>

#include "play/character.h"

namespace play {
namespace {

// Applies `delta` to `value` within 0..maximum, an increase limited to what
// is missing; returns the change that was applied.
int32_t ChangeWithin(int32_t& value, int32_t maximum, int32_t delta) {
  if (delta > 0) delta = std::max(0, std::min(delta, maximum - value));
  const int64_t changed = std::clamp<int64_t>(int64_t{value} + delta, 0, std::max(maximum, 0));
  value = static_cast<int32_t>(changed);
  return delta;
}

}  // namespace

void StartGaugeAnimation(GaugeAnimation& gauge, int32_t before, int32_t maximum, int32_t delta) {
  // An empty maximum has no gauge to animate.
  if (maximum <= 0) return;
  gauge.framesLeft = kGaugeFrames;
  gauge.lengthBefore = static_cast<int32_t>(int64_t{before} * kGaugeUnits / maximum);
  gauge.change = static_cast<int32_t>(int64_t{delta} * kGaugeUnits / maximum);
  gauge.step = gauge.change / 60.0;
}

bool ChangeHp(Character& c, int32_t delta, bool force, bool animate) {
  if (delta <= 0 && c.flows.status.invincibility != 0 && !force) return false;
  const int32_t before = c.hp;
  delta = ChangeWithin(c.hp, c.maxHp, delta);
  if (c.hp <= 0) {
    c.hp = 0;
    return true;
  }
  if (animate) StartGaugeAnimation(c.hpGauge, before, c.maxHp, delta);
  return false;
}

void ChangeSp(Character& c, int32_t delta, bool animate) {
  const int32_t before = c.sp;
  delta = ChangeWithin(c.sp, c.maxSp, delta);
  if (animate) StartGaugeAnimation(c.spGauge, before, c.maxSp, delta);
}

}  // namespace play
