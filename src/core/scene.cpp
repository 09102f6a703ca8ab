/*
 * Runs one entry of the step table per frame, with Init ahead of the first. FinishLeave only
 * changes the manager's scene numbers; the manager swaps the objects on its next frame.
 */
#include "core/scene.h"

#include "core/scene_manager.h"
#include "core/shell.h"
#include "platform/log.h"

namespace core {

Scene::Scene(SceneManager& manager, int type, int menuMask)
    : manager_(manager), type_(type), menuMask_(menuMask) {}

void Scene::Step() {
  if (FrameInput* input = manager_.Input()) input->PrepareMenuInput(menuMask_);
  if (phase == -1) {
    try {
      Init();
    } catch (const std::exception& e) {
      platform::TraceText(e.what());
      PostMainWindow(WM_CLOSE);
    }
    phase = 0;
  }
  if (phase >= 0 && static_cast<size_t>(phase) < steps_.size()) steps_[phase]();
}

void Scene::GoTo(int next) {
  manager_.nextScene = next;
  // With four steps, phase becomes 3, the Leave entry.
  phase = static_cast<int>(steps_.size()) - 1;
  subState = 0;
}

void Scene::FinishLeave() {
  manager_.previousScene = type_;
  manager_.currentScene = manager_.nextScene;
}

}  // namespace core
