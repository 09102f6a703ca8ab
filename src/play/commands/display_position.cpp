#include "play/commands/display_position.h"

#include "play/units.h"

namespace play {
namespace {

DisplayPoint CentredOn(const DisplayBox& box, const DisplayRequest& r) {
  return {box.left + box.width / 2.0 - r.width / 2.0 + r.offsetX,
          box.top + box.height / 2.0 - r.height / 2.0 + r.offsetY};
}

}  // namespace

DisplayPoint DisplayTopLeft(const DisplayRequest& r, const DisplaySurroundings& around) {
  switch (r.mode) {
    case kDisplayOnCharacter: return CentredOn(around.chara, r);
    case kDisplayOnHero: return CentredOn(around.hero, r);
    case kDisplayScreenBlocks:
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

}  // namespace play
