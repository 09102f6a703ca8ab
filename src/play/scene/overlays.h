#pragma once
// What the stage draws over its characters: the range markers of the
// characters' distance conditions, and the cover of hero 1's limited view.

#include "render/colour_animation.h"
#include "render/picture.h"

namespace play {

struct Character;
struct GameWorld;

// Lines (or a circle) across the screen at the reach of every distance
// condition that asks for a marker: of the appearance conditions and of the
// flows of every live character that has started acting. `testPlay`: the
// player was started by the editor (markers shown only then are drawn).
void DrawRangeMarkers(const GameWorld& world, render::DDSURFACEDATA* target, bool testPlay,
                      const render::PaletteGroupCounter& colours, bool paletteCycles);

// The cover of a hero whose view is limited: a picture of (2a + 1280) ×
// (2a + 960) dots with a hole of radius / half side a = sight × 16 at its
// centre, drawn with the colour key so that the hole sits on the hero.
class LimitedView {
 public:
  LimitedView() = default;
  ~LimitedView();
  LimitedView(const LimitedView&) = delete;
  LimitedView& operator=(const LimitedView&) = delete;

  // Builds the cover for the hero's present sight (none without a shape).
  // `keyIndex` is the palette colour that shows through.
  void Build(const Character& hero, int keyIndex);
  // Builds the cover again when the hero's sight or its shape is no longer
  // what it was built for: commands and code change the sight during play.
  void Follow(const Character& hero, int keyIndex);
  void Draw(const GameWorld& world, render::DDSURFACEDATA* target) const;

 private:
  render::DDSURFACEDATA cover_;
  int shape_ = 0;
  int reach_ = 0;
  // What the cover was built for; -1 before the first build.
  int builtShape_ = -1;
  int builtSight_ = -1;
  int builtKey_ = -1;
};

}  // namespace play
