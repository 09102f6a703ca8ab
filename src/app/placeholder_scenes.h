#pragma once
// Stand-ins for the six scenes until the front end and the stage play exist.
// Each follows the scene protocol for real: Init starts the scene's music
// slot, Enter fades in, one step waits for the Enter key or a number of frames,
// Leave fades out and switches to the next scene of a fixed round
// (title → world map → map menu → challenge list → options → stage → title).

#include <memory>

#include "app/basic_display.h"
#include "core/scene_manager.h"

namespace app {

struct PlaceholderOptions {
  int waitFrames = 180;
};

core::SceneManager::SceneFactory PlaceholderSceneFactory(BasicDisplay& display, PlaceholderOptions options = {});

// The scene that follows `type` in the round.
int PlaceholderNextScene(int type);

}  // namespace app
