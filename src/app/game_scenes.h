#pragma once
// The scenes of the game: the stage-play scene plays the stage its session
// holds; every other scene is still a placeholder.

#include "core/scene_manager.h"

namespace app {

core::SceneManager::SceneFactory GameSceneFactory(core::SceneManager::SceneFactory placeholders);

}  // namespace app
