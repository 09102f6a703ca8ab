#pragma once
// Draws the live shots and swords of one depth layer: a shot shows its chip
// of the shot sheet centred on its box (the chip grows with the shot's
// scale); a sword shows the cell of its current frame from its sword type's
// picture over the sword's box, mirrored while its owner faces right.

#include "play/scene/database_pictures.h"
#include "render/picture.h"

namespace play {

struct GameWorld;
struct Shot;

class ShotView {
 public:
  // The shot sheet; false when it cannot be loaded.
  bool Load();
  void Release();
  // The sword pictures, one per sword type (the scene's database pictures).
  void SetSwordPictures(const DatabasePictures::Pictures* swords) { swords_ = swords; }

  // Draws the active shots of depth layer `layer` (all of them when the
  // stage has one layer).
  void Draw(const GameWorld& world, render::DDSURFACEDATA* target, int layer, int layers);

  static constexpr const char* kSheet = "bmp\\Shot.bmp";

 private:
  void DrawShot(const Shot& s, render::DDSURFACEDATA* target, int camX, int camY);
  void DrawSword(const GameWorld& world, const Shot& s, render::DDSURFACEDATA* target, int camX, int camY);

  render::DDSURFACEDATA sheet_;
  const DatabasePictures::Pictures* swords_ = nullptr;
};

}  // namespace play
