#include "app/placeholder_scenes.h"

#include "core/shell.h"
#include "input/input_system.h"
#include "render/colour_animation.h"
#include "render/drawing.h"

namespace app {
namespace {

constexpr int kBarY = 440;
constexpr int kBarHeight = 12;
constexpr int kWhite = 255;
constexpr int kClearColour = 16;

struct SceneLook {
  int musicSlot;
  int menuMask;
  int backdrop;  // palette entry
};

// Music slot and menu mask of each scene type; the stage takes slot 4.
constexpr SceneLook kLooks[core::kSceneTypeCount] = {
    {0, 3, 16 + 8 * 16 + 6}, {1, 15, 16 + 4 * 16 + 6}, {1, 3, 16 + 1 * 16 + 6},
    {2, 15, 16 + 9 * 16 + 6}, {4, 15, 244},            {3, 3, 16 + 6 * 16 + 6},
};

class PlaceholderScene : public core::Scene {
 public:
  PlaceholderScene(core::SceneManager& manager, int type, PlaceholderOptions options)
      : Scene(manager, type, kLooks[type].menuMask), options_(options) {
    SetSteps({[this] { Enter(); }, [this] { Wait(); }, [this] { Leave(); }});
  }

  void Init() override {
    // The music of the scene's slot starts unless the same music already runs.
    int entry = 0;  // the project's screen music is not read yet: every slot is silent
    if (entry == 0 || entry != manager_.currentMusic) {
      manager_.currentMusic = entry;
      core::SendMainWindow(core::MSG_MUSIC, static_cast<uintptr_t>(kLooks[type()].musicSlot));
    }
    frames_ = 0;
  }

  void Enter() override {
    Draw();
    if (render::DDFadeIn(manager_.fadeSpeed, false)) phase = 1;
  }

  void Wait() {
    ++frames_;
    // Button 1 of player 1, one-shot through the scene's menu buttons.
    bool decided = input::PlayerRecord(input::Input()).buttons & 1;
    if (decided || frames_ >= options_.waitFrames) GoTo(PlaceholderNextScene(type()));
    Draw();
  }

  void Leave() override {
    Draw();
    if (!render::DDFadeOut(manager_.fadeSpeed, false)) return;
    render::DDFillAllPal(render::DDBackBuffer(), kClearColour);
    if (type() == core::kMapMenuScene || type() == core::kStagePlayScene) phase = -1;
    if (type() == core::kStagePlayScene) manager_.targetFps = 60;
    FinishLeave();
  }

 private:
  void Draw() {
    render::DDSURFACEDATA* back = render::DDBackBuffer();
    render::DDFillAllPal(back, kLooks[type()].backdrop);
    // One square per scene type number, a bar that moves with the frames, and
    // the eight animated colour groups.
    for (int i = 0; i <= type(); ++i) render::DDFillPal(back, 24 + i * 28, 24, 20, 20, kWhite);
    render::DDFillPal(back, (frames_ * 4) % 640, kBarY, 40, kBarHeight, kWhite);
    for (int g = 0; g < 8; ++g) render::DDFillPal(back, 24 + g * 28, 60, 20, 20, 208 + g * 4);
    if (type() != core::kWorldMapScene) render::AnimateColours(options_.colourStep, options_.paletteCycling);
  }

  PlaceholderOptions options_;
  int frames_ = 0;
};

}  // namespace

int PlaceholderNextScene(int type) {
  switch (type) {
    case core::kTitleScene: return core::kWorldMapScene;
    case core::kWorldMapScene: return core::kMapMenuScene;
    case core::kMapMenuScene: return core::kChallengeSelectScene;
    case core::kChallengeSelectScene: return core::kOptionScene;
    case core::kOptionScene: return core::kStagePlayScene;
    default: return core::kTitleScene;
  }
}

core::SceneManager::SceneFactory PlaceholderSceneFactory(PlaceholderOptions options) {
  return [options](int type, core::SceneManager& manager) -> std::unique_ptr<core::Scene> {
    return std::make_unique<PlaceholderScene>(manager, type, options);
  };
}

}  // namespace app
