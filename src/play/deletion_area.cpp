/*
 * Decides which characters have strayed too far from the camera and flags them as removed. The
 * view of camera and map edges is built once per pass, and each box is tested against it.
 */
#include "play/deletion_area.h"

#include "defs/stage_data.h"
#include "play/units.h"
#include "play/world.h"

namespace play {

bool OutsideDeletionArea(const Rect& b, const defs::StageArea& area, const DeletionView& view) {
  // The map's edge comes first and outweighs both visibility and the side switches.
  if (b.left <= 0 || b.top <= 0 || b.right >= view.mapRight - 1 || b.bottom >= view.mapBottom - 1) return true;
  const double camX = view.cameraX;
  const double camY = view.cameraY;
  const bool onScreen =
      b.right >= camX && b.left < camX + kScreenWidth && b.bottom >= camY && b.top < camY + kScreenHeight;
  if (onScreen) return false;
  // One side is enough. With a left margin of 2 and the camera at 1000, a box goes once its right
  // edge is at 1000 - 2 * kBlockDots or less.
  return (area.leftOn && camX - area.left * kBlockDots >= b.right) ||
         (area.rightOn && camX + area.right * kBlockDots + kScreenWidth <= b.left) ||
         (area.topOn && camY - area.top * kBlockDots >= b.bottom) ||
         (area.bottomOn && camY + area.bottom * kBlockDots + kScreenHeight <= b.top);
}

void MarkCharactersOutsideAreas(GameWorld& world) {
  const DeletionView view = DeletionViewOf(world);
  for (const auto& c : world.charas) {
    const defs::StageArea& area = c->blockChara ? world.stage.deleteAreaBlockCharacters : world.stage.deleteAreaCharacters;
    // Without the AnySide test the map edge check would remove characters even with all sides off.
    if (!c->removed && area.AnySide() && OutsideDeletionArea(c->Box(), area, view)) c->removed = true;
  }
}

DeletionView DeletionViewOf(const GameWorld& world) {
  return {world.scrollX.position, world.scrollY.position, world.physics->MapRight(), world.physics->MapBottom()};
}

}  // namespace play
