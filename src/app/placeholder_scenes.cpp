#include "app/placeholder_scenes.h"

#include "core/shell.h"
#include "input/input_system.h"
#include "render/colour_animation.h"
#include "render/drawing.h"
#include "render/picture.h"

namespace app {
namespace {

constexpr int kBarY = 440;
constexpr int kBarHeight = 12;
constexpr int kWhite = 15;
constexpr int kGrey = 8;  // a mid grey: the flashing colours add to it or take from it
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
  ~PlaceholderScene() override { render::DDReleaseSurface(&flashBase_); }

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
    // Between fades only the bar and the animated squares change.
    render::DDFillPal(render::DDBackBuffer(), 0, kBarY, 640, kBarHeight, kLooks[type()].backdrop);
    DrawParts();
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
    render::DDFillAllPal(render::DDBackBuffer(), kLooks[type()].backdrop);
    DrawParts();
  }

  // One square per scene type number, a bar that moves with the frames, and
  // the animated colours.
  void DrawParts() {
    render::DDSURFACEDATA* back = render::DDBackBuffer();
    for (int i = 0; i <= type(); ++i) render::DDFillPal(back, 24 + i * 28, 24, 20, 20, kWhite);
    render::DDFillPal(back, (frames_ * 4) % 640, kBarY, 40, kBarHeight, kWhite);
    // The animated colour groups: cycled by the palette itself at 8 bits
    // (with the project's switch), stepped by the drawing everywhere else.
    bool cycles = render::PaletteCycles(*render::CurrentDisplay(), options_.paletteCycling != 0);
    for (int g = 0; g < 8; ++g) {
      int entry = 208 + g * 4;
      render::DDFillPal(back, 24 + g * 28, 60, 20, 20, cycles ? entry : groupCounter_.Entry(entry));
    }
    groupCounter_.Step();
    // Under Direct3D, the nine flashing colours over grey squares.
    if (render::CurrentDisplay()->direct3D() && EnsureFlashBase()) {
      for (int kind = 1; kind <= 9; ++kind) {
        const render::FlashColour& flash = render::Colours().Flash(kind);
        render::DDSetDrawColour(flash.colour);
        render::DDSetBlendMode(flash.blend);
        render::DDBltStretch(back, 24 + (kind - 1) * 28, 96, 20, 20, &flashBase_, 0, 0, 20, 20, false);
      }
      render::DDResetDrawColour();
      render::DDResetBlendMode();
    }
    if (type() != core::kWorldMapScene) render::AnimateColours(options_.colourStep, options_.paletteCycling);
  }

  bool EnsureFlashBase() {
    if (flashBase_.width == 0) {
      if (!render::DDCreateSurface(&flashBase_, 20, 20, 0, false)) return false;
      render::DDFillAllPal(&flashBase_, kGrey);
    }
    return true;
  }

  PlaceholderOptions options_;
  int frames_ = 0;
  render::PaletteGroupCounter groupCounter_;
  render::DDSURFACEDATA flashBase_;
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
