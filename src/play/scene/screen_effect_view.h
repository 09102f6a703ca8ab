#pragma once
// What the play scene's drawing needs of the whole-screen effect.

#include "render/effect_run.h"
#include "render/screen_effect.h"

namespace play {

struct Character;
struct GameWorld;

// A blinking screen effect in its "background only" half.
bool ShowsBackgroundOnly(const render::EffectRun& run);
// The hero's centre on the screen (the screen's centre without a hero), where
// the circle, zoom and lens effects are centred.
render::ScreenPoint ScreenCentreOf(const GameWorld& world, const Character* hero);

}  // namespace play
