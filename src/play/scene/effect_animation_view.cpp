/*
 * Walks the world's effect animations through StepEffectAnimations, which calls back with an
 * animation and the cell to show, and copies that cell from the picture at the animation's effect
 * index. Cells lie side by side in one row of the picture. The stepping runs without a target too,
 * so the count does not depend on drawing.
 */
#include "play/scene/effect_animation_view.h"

#include <cmath>
#include <cstdint>

#include "data/databases.h"
#include "play/world.h"
#include "render/drawing.h"

namespace play {
namespace {

// Floors also below zero: a position of -0.5 gives -1, where a plain cast would give 0.
int Camera(const ScrollAxis& axis) { return static_cast<int>(std::floor(axis.position)); }

void Draw(const GameWorld& world, const DatabasePictures::Pictures& pictures, render::DDSURFACEDATA* target,
          const EffectAnimation& a, int32_t cell) {
  if (cell < 0 || !world.databases || a.effect < 0) return;
  const auto index = static_cast<size_t>(a.effect);
  // The index must fit both lists, since the picture and its cell size come from different
  // vectors.
  if (index >= pictures.size() || index >= world.databases->effects.size()) return;
  render::DDSURFACEDATA* picture = pictures[index].get();
  if (!picture || picture->width <= 0) return;
  const data::EffectData& effect = world.databases->effects[index];
  const int cellWidth = effect.effectValue2;
  const int cellHeight = effect.effectValue3;
  if (cellWidth <= 0 || cellHeight <= 0) return;
  // In 64 bits, so that a large cell number cannot overflow before the test against the picture's
  // width.
  const int64_t sx = int64_t{cell} * cellWidth;
  if (sx >= picture->width) return;
  const int x = static_cast<int>(std::floor(a.x)) - Camera(world.scrollX);
  const int y = static_cast<int>(std::floor(a.y)) - Camera(world.scrollY);
  if (a.scaled) {
    render::DDBltStretch(target, x, y, a.width, a.height, picture, static_cast<int>(sx), 0, cellWidth, cellHeight, true);
  } else {
    render::DDBlt(target, x, y, picture, static_cast<int>(sx), 0, cellWidth, cellHeight, true);
  }
}

}  // namespace

void RunEffectAnimations(GameWorld& world, const DatabasePictures::Pictures& pictures,
                         render::DDSURFACEDATA* target, bool advance) {
  StepEffectAnimations(world.effectAnimations, advance, [&](const EffectAnimation& a, int32_t cell) {
    if (target) Draw(world, pictures, target, a, cell);
  });
}

}  // namespace play
