/*
 * Works out the top-left corner of a picture or effect from its mode, size and offsets.
 * SurroundingsOf takes the snapshot of camera and boxes, and DisplayTopLeft computes from that
 * snapshot alone. Results are in stage dots, so the screen modes add the camera position and the
 * stage mode doesn't.
 */
#include "play/commands/display_position.h"

#include <cmath>

#include "play/character.h"
#include "play/units.h"
#include "play/world.h"

namespace play {
namespace {

// The box keeps its half dot while the display's is dropped: left 100, width 33 and a display 15
// wide give 100 + 16.5 - 7 = 109.5.
DisplayPoint CentredOn(const DisplayBox& box, const DisplayRequest& r) {
  // Whole halves of the display's size, as for the screen centre.
  return {box.left + box.width / 2.0 - r.width / 2 + r.offsetX, box.top + box.height / 2.0 - r.height / 2 + r.offsetY};
}

DisplayBox BoxOf(const Character& c) { return {c.left, c.top, static_cast<double>(c.width), static_cast<double>(c.height)}; }

// Floor, because a plain cast rounds towards zero and would turn -0.5 into 0 instead of -1.
int32_t Camera(double position) { return static_cast<int32_t>(std::floor(position)); }

}  // namespace

DisplayPoint DisplayTopLeft(const DisplayRequest& r, const DisplaySurroundings& around) {
  switch (r.mode) {
    case kDisplayOnCharacter: return CentredOn(around.chara, r);
    case kDisplayOnHero: return CentredOn(around.hero, r);
    case kDisplayScreenBlocks:
      // The 64-bit product keeps a large block number from overflowing.
      return {static_cast<double>(around.cameraX) + int64_t{kBlockDots} * r.blockX + r.offsetX,
              static_cast<double>(around.cameraY) + int64_t{kBlockDots} * r.blockY + r.offsetY};
    case kDisplayStageBlocks:
      return {static_cast<double>(int64_t{kBlockDots} * (int64_t{r.blockX} + around.mapMargin) + r.offsetX),
              static_cast<double>(int64_t{kBlockDots} * (int64_t{r.blockY} + around.mapMargin) + r.offsetY)};
    default:
      return {static_cast<double>(around.cameraX) + kScreenWidth / 2 - r.width / 2 + r.offsetX,
              static_cast<double>(around.cameraY) + kScreenHeight / 2 - r.height / 2 + r.offsetY};
  }
}

DisplaySurroundings SurroundingsOf(const GameWorld& world, const Character& commanding) {
  DisplaySurroundings around;
  around.cameraX = Camera(world.scrollX.position);
  around.cameraY = Camera(world.scrollY.position);
  around.chara = BoxOf(commanding);
  const Character* hero = world.Hero1();
  around.hero = hero != nullptr ? BoxOf(*hero) : around.chara;
  around.mapMargin = kMapMargin;
  return around;
}

}  // namespace play
