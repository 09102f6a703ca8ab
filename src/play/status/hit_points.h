#pragma once
// Changing a character's hit points and special points, and the gauge
// animation that shows the change on the status bar.

#include <cstdint>

namespace play {

struct Character;
struct GaugeAnimation;

// The gauges are 50 units long; a change shows for 120 frames and moves by
// a sixtieth of the change per frame.
inline constexpr int32_t kGaugeUnits = 50;
inline constexpr int32_t kGaugeFrames = 120;

// Changes HP by `delta`. A decrease is ignored while the character is
// invincible unless `force` is set; an increase stops at maxHp. With
// `animate` the HP gauge shows the change. Returns true when HP is 0 or
// less afterwards (the character dies).
bool ChangeHp(Character& c, int32_t delta, bool force, bool animate);

// Changes SP by `delta` within 0..maxSp; with `animate` the SP gauge shows
// the change.
void ChangeSp(Character& c, int32_t delta, bool animate);

// Shows on `gauge` a change by `delta` from `before`, out of `maximum`, for
// a value that was changed directly.
void StartGaugeAnimation(GaugeAnimation& gauge, int32_t before, int32_t maximum, int32_t delta);

}  // namespace play
