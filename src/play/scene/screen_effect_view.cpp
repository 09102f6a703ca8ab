/*
 * Tells the scene's drawing when a blink is in its toggled half and where on the screen an effect
 * is centred.
 */
#include "play/scene/screen_effect_view.h"

#include <algorithm>
#include <cmath>

#include "play/world.h"
#include "render/display.h"

namespace play {
namespace {

int OnScreen(double stage, double camera) {
  // Limited while still a double, because casting a value outside the range of int is undefined.
  return static_cast<int>(std::clamp(std::floor(stage) - std::floor(camera), -1e8, 1e8));
}

}  // namespace

bool ShowsBackgroundOnly(const render::EffectRun& run) { return run.kind == render::kScreenBlink && run.toggle; }

render::ScreenPoint ScreenCentreOf(const GameWorld& world, const Character* hero) {
  if (!hero) return {render::kScreenWidth / 2, render::kScreenHeight / 2};
  return {OnScreen(hero->CentreX(), world.scrollX.position), OnScreen(hero->CentreY(), world.scrollY.position)};
}

}  // namespace play
