#include "play/character.h"

namespace play {
namespace {

// Inlined into RefreshBox, which every move calls: as a call its result
// went through the stack.
[[gnu::always_inline]] inline Rect PlaceShape(const Character& c, const BoxShape& shape) {
  Rect r;
  r.left = c.left + shape.x * c.scale;
  r.top = c.top + shape.y * c.scale;
  r.right = r.left + shape.width * c.scale - 1;
  r.bottom = r.top + shape.height * c.scale - 1;
  return r;
}

}  // namespace

int8_t BlockModeOf(int32_t movementType) {
  if (movementType == kFlyThrough) return 0;
  if (movementType == kFlyDie) return 2;
  return 1;
}

void Character::RefreshBox() {
  right = left + width - 1;
  bottom = top + height - 1;
  if (wholeBoxHits) {
    bodyBox = Box();
    attackBox = Box();
  } else {
    bodyBox = PlaceShape(*this, bodyShape);
    attackBox = PlaceShape(*this, attackShape);
  }
  // Only heroes have a third box (what they pick items up with).
  if (isHero) thirdBox = PlaceShape(*this, thirdShape);
}

void Character::SetColumn(int32_t column) {
  left = (static_cast<double>(column) + kMapMargin) * kBlockDots + offsetX + 0.5;
  // A larger character stays centred on the same point.
  left -= (scale - 1) * (baseWidth / 2);
  RefreshBox();
}

void Character::SetRow(int32_t row) {
  top = (static_cast<double>(row) + kMapMargin) * kBlockDots + offsetY;
  RefreshBox();
}

void Character::SetScale(int8_t newScale) {
  if (newScale < 1) newScale = 1;
  left -= (newScale - scale) * (baseWidth / 2);
  scale = newScale;
  width = baseWidth * scale;
  height = baseHeight * scale;
  RefreshBox();
}

void Character::SetMovementType(int32_t type) {
  const bool wasFlying = flying;
  if (type != movementType) squeezeGrace = 2;
  movementType = type;
  flying = type != kWalk;
  blockMode = BlockModeOf(type);
  if (wasFlying && !flying) {
    moveX = moveY = 0;
    inertiaX = inertiaY = 0;
    knockbackX = knockbackY = lastKnockbackY = 0;
  }
}

}  // namespace play
