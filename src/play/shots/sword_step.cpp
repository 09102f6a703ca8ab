#include <algorithm>
#include <cstdint>

#include "data/sword_type_data.h"
#include "play/shots/shot_step.h"

namespace play {
namespace {

enum SwordPlacement : int32_t { kInFront = 0, kBehind = 1, kAbove = 2, kBelow = 3 };

// The sword frame's values (one-based numbers 1 … 10 at indices 0 … 9).
struct FrameValues {
  int32_t offsetX, offsetY;
  bool mirrorX, mirrorY;
  int32_t placement;
  int32_t width, height;
  int32_t time;  // tenths of a second
};

FrameValues ValuesOf(const data::SwordFrame& frame) {
  const auto& v = frame.swordFrameValues;
  return {v[0], v[1], v[2] != 0, v[3] != 0, v[4], v[7], v[8], v[9]};
}

// Puts the sword's box of `width` × `height` beside the owner's box.
void Place(Shot& s, const Character& owner, const FrameValues& f) {
  const int32_t scale = owner.scale;
  s.scale = owner.scale;
  s.width = ScaledSwordSide(f.width, scale);
  s.height = ScaledSwordSide(f.height, scale);
  const bool right = owner.facing == 1;
  double left = 0;
  double top = 0;
  switch (f.placement) {
    case kAbove:
    case kBelow:
      left = owner.left + (owner.width - s.width) / 2.0;
      top = f.placement == kAbove ? owner.top - s.height : owner.bottom + 1;
      break;
    default: {
      // In front, or behind (the facing reversed); an unknown placement is in front.
      const bool towardsRight = f.placement == kBehind ? !right : right;
      left = towardsRight ? owner.right + 1 : owner.left - s.width;
      top = owner.top + (owner.height - s.height) / 2.0;
      break;
    }
  }
  // While the owner faces right, a mirrored offset is subtracted instead.
  const double dx = static_cast<double>(f.offsetX) * scale;
  const double dy = static_cast<double>(f.offsetY) * scale;
  left += right && f.mirrorX ? -dx : dx;
  top += right && f.mirrorY ? -dy : dy;
  s.left = left;
  s.top = top;
  s.RefreshBox();
}

}  // namespace

int32_t ScaledSwordSide(int32_t size, int32_t scale) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{size} * scale, 0, kMaxSwordSide));
}

bool StepSword(Shot& s, const Character* owner, const SpeedFactor& speed) {
  // A sword ends when its owner is gone and once its last frame has been shown.
  if (!owner || owner->dead || owner->removed) return true;
  if (!s.swordType || s.swordFrame < 0 || static_cast<size_t>(s.swordFrame) >= s.swordType->frames.size()) {
    return true;
  }
  s.facing = owner->facing;
  const FrameValues f = ValuesOf(s.swordType->frames[static_cast<size_t>(s.swordFrame)]);
  Place(s, *owner, f);
  if (++s.swordFrameCount >= static_cast<int64_t>(f.time) * speed.subStepsPerTenth) {
    s.swordFrameCount = 0;
    ++s.swordFrame;
  }
  return false;  // past the last frame, the next sub-step ends the sword
}

}  // namespace play
