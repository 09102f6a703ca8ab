// The bare frame loop: scene manager, placeholder scenes and the 640×480
// presentation hand-over, headless and unpaced.
#include <benchmark/benchmark.h>

#include "app/basic_display.h"
#include "app/frame_mailbox.h"
#include "app/placeholder_scenes.h"
#include "core/scene_manager.h"
#include "core/shell.h"

namespace {

// state.range(0): frames each placeholder waits before it fades out and hands
// over to the next; a long wait measures the loop itself, a short one the
// scene switches and full-screen fades too.
void BM_BareFrame(benchmark::State& state) {
  core::ResetShellState();
  // Scene initialisers send the music request to the window thread; nobody
  // serves it here, so the queue is closed and requests return at once.
  core::MainWindowQueue().Close();
  app::FrameMailbox mailbox;
  app::BasicDisplay display(mailbox, nullptr, /*direct3D=*/false, /*windowed=*/true);
  platform::ManualClock clock;
  core::SceneManager manager;
  manager.SetClock(&clock);
  manager.SetDisplay(&display);
  manager.targetFps = 60;
  manager.fadeSpeed = 10;
  manager.SetSceneFactory(app::PlaceholderSceneFactory(display, {static_cast<int>(state.range(0))}));
  for (auto _ : state) benchmark::DoNotOptimize(manager.Frame());
  state.SetItemsProcessed(state.iterations());
  manager.DestroyAll();
}
BENCHMARK(BM_BareFrame)->Arg(30)->Arg(1000000);

}  // namespace
