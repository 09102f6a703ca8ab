/*
 * Wraps a scene factory: stage-play requests get the real scene when the session has makeFlows
 * set, and everything else goes to the wrapped factory.
 */
#include "app/game_scenes.h"

#include "play/scene/stage_play_scene.h"
#include "play/scene/stage_session.h"

namespace app {

core::SceneManager::SceneFactory GameSceneFactory(core::SceneManager::SceneFactory placeholders) {
  return [placeholders](int type, core::SceneManager& manager) -> std::unique_ptr<core::Scene> {
    // Looked up at each request, so makeFlows may be set after the factory was made.
    play::StageSession& session = play::CurrentStageSession();
    if (type == core::kStagePlayScene && session.makeFlows) {
      return std::make_unique<play::StagePlayScene>(manager, session);
    }
    return placeholders(type, manager);
  };
}

}  // namespace app
