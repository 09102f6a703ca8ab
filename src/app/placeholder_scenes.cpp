#include "app/placeholder_scenes.h"

#include <algorithm>

#include "core/shell.h"
#include "platform/key_state.h"

namespace app {
namespace {

constexpr int kFadeFull = 100;
constexpr int kVkReturn = 13;
constexpr int kBarY = 440;
constexpr int kBarHeight = 12;

struct SceneLook {
  int musicSlot;
  int menuMask;
  uint32_t colour;
};

// Music slot and menu mask of each scene type; the stage takes slot 4.
constexpr SceneLook kLooks[core::kSceneTypeCount] = {
    {0, 3, 0x203080}, {1, 15, 0x208040}, {1, 3, 0x806020},
    {2, 15, 0x602080}, {4, 15, 0x404040}, {3, 3, 0x208080},
};

uint32_t Scale(uint32_t colour, int level) {
  uint32_t r = ((colour >> 16) & 0xFF) * level / kFadeFull;
  uint32_t g = ((colour >> 8) & 0xFF) * level / kFadeFull;
  uint32_t b = (colour & 0xFF) * level / kFadeFull;
  return (r << 16) | (g << 8) | b;
}

class PlaceholderScene : public core::Scene {
 public:
  PlaceholderScene(core::SceneManager& manager, int type, BasicDisplay& display, PlaceholderOptions options)
      : Scene(manager, type, kLooks[type].menuMask), display_(display), options_(options) {
    SetSteps({[this] { Enter(); }, [this] { Wait(); }, [this] { Leave(); }});
  }

  void Init() override {
    // The music of the scene's slot starts unless the same music already runs.
    int entry = 0;  // the project's screen music is not read yet: every slot is silent
    if (entry == 0 || entry != manager_.currentMusic) {
      manager_.currentMusic = entry;
      core::SendMainWindow(core::MSG_MUSIC, static_cast<uintptr_t>(kLooks[type()].musicSlot));
    }
    fade_ = 0;
    frames_ = 0;
  }

  void Enter() override {
    fade_ = std::min(kFadeFull, fade_ + manager_.fadeSpeed);
    Draw();
    if (fade_ >= kFadeFull) phase = 1;
  }

  void Wait() {
    ++frames_;
    bool pressed = platform::IsKeyDown(kVkReturn);
    if ((pressed && !wasPressed_) || frames_ >= options_.waitFrames) GoTo(PlaceholderNextScene(type()));
    wasPressed_ = pressed;
    // Only the bar moves: clear its old place and draw it at the new one.
    display_.FillRect(0, kBarY, BasicDisplay::kWidth, kBarHeight, Scale(kLooks[type()].colour, fade_));
    DrawBar();
  }

  void Leave() override {
    fade_ = std::max(0, fade_ - manager_.fadeSpeed);
    Draw();
    if (fade_ > 0) return;
    display_.Fill(0);
    if (type() == core::kMapMenuScene || type() == core::kStagePlayScene) phase = -1;
    if (type() == core::kStagePlayScene) manager_.targetFps = 60;
    FinishLeave();
  }

 private:
  void Draw() {
    display_.Fill(Scale(kLooks[type()].colour, fade_));
    uint32_t light = Scale(0xE0E0E0, fade_);
    // One square per scene type number, and a bar that moves with the frames.
    for (int i = 0; i <= type(); ++i) display_.FillRect(24 + i * 28, 24, 20, 20, light);
    DrawBar();
  }

  void DrawBar() {
    int x = (frames_ * 4) % BasicDisplay::kWidth;
    display_.FillRect(x, kBarY, 40, kBarHeight, Scale(0xE0E0E0, fade_));
  }

  BasicDisplay& display_;
  PlaceholderOptions options_;
  int fade_ = 0;
  int frames_ = 0;
  bool wasPressed_ = false;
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

core::SceneManager::SceneFactory PlaceholderSceneFactory(BasicDisplay& display, PlaceholderOptions options) {
  return [&display, options](int type, core::SceneManager& manager) -> std::unique_ptr<core::Scene> {
    return std::make_unique<PlaceholderScene>(manager, type, display, options);
  };
}

}  // namespace app
