#pragma once
// Draws a running stage: the background layers behind it, the back block
// layer, the hero, the items, the characters and the shots of each depth
// layer, the front block layer and the background layers in front, all seen through
// the two scroll axes.
//
// The picture sheets are the game's: blocks and items numbered in rows of 15
// cells, characters in bands of 12 rows per picture number (the column is
// the animation cell, the row the second picture parameter), all 32 × 32 and
// facing left; a character facing right is drawn from the mirrored copy.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "play/scene/shot_view.h"
#include "render/chara_effect.h"
#include "render/picture.h"

namespace play {

struct Character;
struct GameWorld;

class StageView {
 public:
  StageView() = default;
  ~StageView();
  StageView(const StageView&) = delete;
  StageView& operator=(const StageView&) = delete;

  // Loads the sheets and the stage's background pictures. False with the
  // stored path of the first picture that could not be loaded.
  bool LoadPictures(const GameWorld& world, std::string& failedPath);
  void Release();
  // The sword pictures the swords are drawn from (one per sword type).
  void SetSwordPictures(const DatabasePictures::Pictures* swords) { shots_.SetSwordPictures(swords); }

  // The state part of a drawn frame, run on every frame the stage is drawn
  // even when its pixels are not composed: the characters' animations move
  // on (not for the pause view) and choose their cells, so do their
  // character effects, a dead character
  // whose death animation has ended is deleted (swept from the list with the
  // departed at the end of the next frame), and the box displays count the
  // drawing.
  void Advance(GameWorld& world, bool pauseView);
  // Draws the stage onto `target` (the back buffer while playing), with the
  // cells the last Advance chose.
  void Draw(const GameWorld& world, render::DDSURFACEDATA* target);
  // Only the background layers, behind and in front: the stage hidden
  // behind the pause menu.
  void DrawBackgroundsOnly(const GameWorld& world, render::DDSURFACEDATA* target);
  // One 32 × 32 cell of a sheet (`source` 0 blocks, 1 characters, 2 items;
  // a character cell by picture number and second parameter) drawn scaled
  // into `width` × `height` dots at (x, y).
  void DrawSheetCell(render::DDSURFACEDATA* target, int source, int graphic, int graphicSub, int x, int y, int width,
                     int height);

 private:
  void DrawBackgrounds(const GameWorld& world, render::DDSURFACEDATA* target, int layer);
  // The picture of background layer `layer` if it can be drawn.
  render::DDSURFACEDATA* LayerPicture(size_t layer) const;
  // The first layer behind the stage whose pixels can show.
  size_t FirstSeenLayerBehind(const GameWorld& world, render::DDSURFACEDATA* target) const;
  void DrawBlocks(const GameWorld& world, render::DDSURFACEDATA* target, int layer);
  // The visible items of depth layer `layer` (of `layers`).
  void DrawItems(const GameWorld& world, render::DDSURFACEDATA* target, int layer, int layers);
  void DrawCharacter(const GameWorld& world, render::DDSURFACEDATA* target, const Character& c);
  void DrawBoxDisplays(const GameWorld& world, render::DDSURFACEDATA* target, const Character& hero);

  render::DDSURFACEDATA blocks_;
  render::DDSURFACEDATA charas_;
  render::DDSURFACEDATA items_;
  ShotView shots_;
  render::CharaEffectWork effectWork_;
  std::vector<std::unique_ptr<render::DDSURFACEDATA>> backgrounds_;
};

}  // namespace play
