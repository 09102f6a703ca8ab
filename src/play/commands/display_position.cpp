#include "play/commands/display_position.h"

#include <cmath>

#include "play/character.h"
#include "play/units.h"
#include "play/world.h"

namespace play {
namespace {

double Camera(const ScrollAxis& axis) { return std::floor(axis.position); }

// A box's top-left that centres `width` × `height` on `c`.
StageDot CentredOn(const Character& c, int32_t width, int32_t height) {
  return {c.CentreX() - width / 2, c.CentreY() - height / 2};
}

}  // namespace

std::optional<StageDot> DisplayTopLeft(const GameWorld& world, const Character& commanding,
                                       const DisplayPosition& where, int32_t width, int32_t height) {
  StageDot at;
  switch (where.mode) {
    case kAtScreenCentre:
      at = {Camera(world.scrollX) + kScreenWidth / 2 - width / 2, Camera(world.scrollY) + kScreenHeight / 2 - height / 2};
      break;
    case kAtCharacterCentre:
      at = CentredOn(commanding, width, height);
      break;
    case kAtHeroCentre: {
      const Character* hero = world.heroes.empty() ? nullptr : world.heroes[0].get();
      if (hero == nullptr) return std::nullopt;
      at = CentredOn(*hero, width, height);
      break;
    }
    case kAtScreenBlock:
      at = {Camera(world.scrollX) + double{kBlockDots} * where.column,
            Camera(world.scrollY) + double{kBlockDots} * where.row};
      break;
    case kAtStageBlock:
      at = {(static_cast<double>(where.column) + kMapMargin) * kBlockDots,
            (static_cast<double>(where.row) + kMapMargin) * kBlockDots};
      break;
    default:
      return std::nullopt;
  }
  at.x += where.offsetX;
  at.y += where.offsetY;
  return at;
}

}  // namespace play
