#pragma once
// Stand-ins for the six scenes until the front end and the stage play exist.
// Each follows the scene protocol for real on the drawing layer: Init starts
// the scene's music slot, Enter draws and fades in, one step waits for button 1
// or a number of frames, Leave fades out and switches to the next scene of a
// fixed round (title → world map → map menu → challenge list → options →
// stage → title).

#include "core/scene_manager.h"

namespace app {

struct PlaceholderOptions {
  int waitFrames = 180;
  // System settings 33 and 34 (colour animation step and 8-bit cycling).
  int colourStep = 16;
  int paletteCycling = 0;
};

core::SceneManager::SceneFactory PlaceholderSceneFactory(PlaceholderOptions options = {});

// The scene that follows `type` in the round.
int PlaceholderNextScene(int type);

}  // namespace app
