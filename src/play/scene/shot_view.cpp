/*
 * Draws the world's shots from two sources: the sheet this class loads itself and the sword
 * pictures it only points to, which must stay alive while they are set. Draw filters by visibility
 * and layer, then sends free shots to DrawShot and the others to DrawSword. A shot whose picture
 * is missing is passed over.
 */
#include "play/scene/shot_view.h"

#include <cmath>

#include "data/databases.h"
#include "play/world.h"
#include "render/drawing.h"

namespace play {
namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 15;

int Camera(const ScrollAxis& axis) { return static_cast<int>(std::floor(axis.position)); }

}  // namespace

bool ShotView::Load() {
  Release();
  return render::DDCreateSurfaceFromFile(&sheet_, kSheet, 0, true, false, false, false) == 0;
}

void ShotView::Release() { render::DDReleaseSurface(&sheet_); }

void ShotView::Draw(const GameWorld& world, render::DDSURFACEDATA* target, int layer, int layers) {
  const int camX = Camera(world.scrollX);
  const int camY = Camera(world.scrollY);
  for (const auto& s : world.shots) {
    if (s->removed || s->invisible) continue;
    // The low three bits of z give the layer, so a z of 10 is drawn in layer 2.
    if (layers != 1 && (s->z & 7) != layer) continue;
    if (s->free) {
      DrawShot(*s, target, camX, camY);
    } else {
      DrawSword(world, *s, target, camX, camY);
    }
  }
}

void ShotView::DrawShot(const Shot& s, render::DDSURFACEDATA* target, int camX, int camY) {
  const int graphic = s.graphic;
  if (graphic <= 0 || sheet_.width <= 0) return;
  // Chips are counted along rows of fifteen: graphic 17 is column 2 of row 1, at (64, 32).
  const int sx = graphic % kChipsPerRow * kCell;
  const int sy = graphic / kChipsPerRow * kCell;
  const int scale = s.scale > 0 ? s.scale : 1;
  const int size = kCell * scale;
  // The + 1 counts the right edge as part of the box: left 100 and right 131 have their middle at
  // 116, and a chip of 32 dots starts at 100.
  const int x = static_cast<int>(std::floor((s.left + s.right + 1) / 2)) - size / 2 - camX;
  const int y = static_cast<int>(std::floor((s.top + s.bottom + 1) / 2)) - size / 2 - camY;
  if (scale == 1) {
    render::DDBlt(target, x, y, &sheet_, sx, sy, kCell, kCell, true);
  } else {
    render::DDBltStretch(target, x, y, size, size, &sheet_, sx, sy, kCell, kCell, true);
  }
}

void ShotView::DrawSword(const GameWorld& world, const Shot& s, render::DDSURFACEDATA* target, int camX, int camY) {
  if (!s.swordType || !swords_ || !world.databases) return;
  const auto& types = world.databases->swordTypes;
  // The index is the pointer's distance from the start of the list, so a pointer from elsewhere is
  // turned away before the subtraction.
  if (types.empty() || s.swordType < types.data() || s.swordType >= types.data() + types.size()) return;
  const size_t index = static_cast<size_t>(s.swordType - types.data());
  if (index >= swords_->size()) return;
  render::DDSURFACEDATA* picture = (*swords_)[index].get();
  if (s.swordFrame < 0 || static_cast<size_t>(s.swordFrame) >= s.swordType->frames.size()) return;
  if (!picture || picture->width <= 0) return;
  const auto& v = s.swordType->frames[static_cast<size_t>(s.swordFrame)].swordFrameValues;
  const int cellX = v[5], cellY = v[6], width = v[7], height = v[8];
  if (width <= 0 || height <= 0) return;
  // Without a mirrored picture a sword facing right keeps the plain one.
  const bool right = s.facing == 1 && picture->mirror;
  render::DDSURFACEDATA* source = right ? picture->mirror.get() : picture;
  // In the mirrored picture a cell lies as far from the right edge as it did from the left: with
  // 200 dots of width, a cell at 30 that is 40 wide starts at 130.
  const int sx = right ? picture->width - cellX - width : cellX;
  const int x = static_cast<int>(std::floor(s.left)) - camX;
  const int y = static_cast<int>(std::floor(s.top)) - camY;
  render::DDBltStretch(target, x, y, s.width, s.height, source, sx, cellY, width, height, true);
}

}  // namespace play
