// The bare frame loop: scene manager, placeholder scenes drawing with the
// drawing layer, and the presentation hand-over, headless and unpaced.
#include <benchmark/benchmark.h>

#include "app/frame_mailbox.h"
#include "app/placeholder_scenes.h"
#include "app/render_display.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "render/display.h"

namespace {

// state.range(0): frames each placeholder waits before it fades out and hands
// over to the next; a long wait measures the loop itself, a short one the
// scene switches and full-screen fades too.
void BM_BareFrame(benchmark::State& state) {
  core::ResetShellState();
  // Scene initialisers send the music request to the window thread; nobody
  // serves it here, so the queue is closed and requests return at once.
  core::MainWindowQueue().Close();
  render::DisplayMode mode{/*direct3D=*/false, 32, /*windowed=*/true, false};
  render::DDInit(mode);
  // The window thread takes a frame now and then; here nobody does, so after
  // the first frame the hand-over makes nothing, as when the screen lags.
  app::FrameMailbox mailbox;
  render::SetPresenter([&](const render::FrameComposer& compose) {
    mailbox.PutComposed(render::kScreenWidth, render::kScreenHeight, compose);
  });
  app::RenderFrameDisplay display(mode, true);
  platform::ManualClock clock;
  core::SceneManager manager;
  manager.SetClock(&clock);
  manager.SetDisplay(&display);
  manager.targetFps = 60;
  manager.fadeSpeed = 10;
  app::PlaceholderOptions options;
  options.waitFrames = static_cast<int>(state.range(0));
  manager.SetSceneFactory(app::PlaceholderSceneFactory(options));
  for (auto _ : state) benchmark::DoNotOptimize(manager.Frame());
  state.SetItemsProcessed(state.iterations());
  manager.DestroyAll();
  render::DDRelease();
}
BENCHMARK(BM_BareFrame)->Arg(30)->Arg(1000000);

}  // namespace
