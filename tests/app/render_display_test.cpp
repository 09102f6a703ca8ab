#include <gtest/gtest.h>

#include "app/render_display.h"
#include "core/shell.h"

namespace {

class NoScene : public core::Scene {
 public:
  NoScene(core::SceneManager& m, int type) : Scene(m, type, 3) { SetSteps({[] {}}); }
  void Init() override {}
  void Enter() override {}
  void Leave() override {}
};

// Vertical sync cannot hold the game thread back here (the window shows
// frames on its own thread), so frames are paced to the frame rate whatever
// System.ini says about it.
TEST(RenderFrameDisplay, FramesArePacedEvenWithVerticalSync) {
  for (bool direct3D : {true, false}) {
    SCOPED_TRACE(direct3D ? "Direct3D" : "DirectDraw");
    core::ResetShellState();
    render::DisplayMode mode{direct3D, 32, true, /*vsync=*/true};
    ASSERT_TRUE(render::DDInit(mode));
    app::RenderFrameDisplay display(mode, true);
    platform::ManualClock clock(1000);
    core::SceneManager manager;
    manager.SetClock(&clock);
    manager.SetDisplay(&display);
    manager.targetFps = 60;
    manager.SetSceneFactory([](int type, core::SceneManager& m) { return std::make_unique<NoScene>(m, type); });
    for (int i = 0; i < 121; ++i) manager.Frame();
    // About two seconds of frames: 16 ms each for DirectDraw; for Direct3D
    // sixty frames a window of 984 ms (the 60th restarts it).
    EXPECT_EQ(clock.NowMs() - 1000, direct3D ? 1968u : 1920u);
    manager.DestroyAll();
    render::DDRelease();
  }
}

}  // namespace
