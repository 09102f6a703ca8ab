// One frame of a crowded stage: 500 characters walking to and fro on ledges
// by their flows and 50 moving platforms (block characters) on a 500 x 100
// stage at hit-test level 10 (ten sub-steps a frame) — the simulation alone,
// and the simulation with the frame drawn. Each runs five times; the median
// is the figure to go by.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flow/flow_enums.h"
#include "platform/files.h"
#include "play/flow/flow_runtime.h"
#include "play/scene/stage_view.h"
#include "play/simulation.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/system_pictures.h"

namespace {

using namespace play;

flow::cFlow MoveFlow(int type, int8_t dir, int16_t time, int16_t speed) {
  flow::cFlow f;
  f.trigger = flow::kTriggerAlways;
  flow::cFlowCmd cmd;
  cmd.type = static_cast<int8_t>(type);
  cmd.time = time;
  cmd.move = std::make_unique<flow::cEdMove>();
  cmd.move->dir = dir;
  cmd.move->speed = speed;
  f.cmds.push_back(std::move(cmd));
  return f;
}

defs::StageData CrowdedStage() {
  defs::StageData stage;
  stage.width = 500;
  stage.height = 100;
  stage.speedLevel = 10;
  stage.DeriveValues();
  // Ledges of 12 blocks every 8 rows, staggered, over a floor.
  for (int row = 7; row < 100; row += 8) {
    for (int column = (row / 8 % 2) * 6; column < 500; column += 16) {
      for (int i = 0; i < 12 && column + i < 500; ++i) {
        defs::Placed<defs::BlockData> b;
        b.column = static_cast<int16_t>(column + i);
        b.row = static_cast<int16_t>(row);
        b.graphic = 1;
        stage.blocks.push_back(b);
      }
    }
  }
  defs::Placed<defs::CharaData> hero;
  hero.control = 0;
  hero.graphic = 1;
  hero.faction = 0;
  hero.column = 10;
  hero.row = 6;
  stage.charas.push_back(hero);
  for (int i = 0; i < 500; ++i) {
    defs::Placed<defs::CharaData> walker;
    walker.graphic = 2;
    walker.column = static_cast<int16_t>(2 + (i * 37) % 490);
    walker.row = static_cast<int16_t>(6 + 8 * ((i * 7) % 12));
    walker.facingFixed = 0;
    walker.activationRange = 3;  // all act, in view or not
    walker.flows.push_back(MoveFlow(3, 0, 600, 10));  // "地上折り返し移動"
    stage.charas.push_back(walker);
  }
  for (int i = 0; i < 50; ++i) {
    defs::Placed<defs::CharaData> platform;
    platform.graphic = 3;
    platform.blockChara = 1;
    platform.movementType = 2;
    platform.activationRange = 3;
    platform.column = static_cast<int16_t>(5 + i * 9);
    platform.row = static_cast<int16_t>(3 + 8 * (i % 12));
    platform.flows.push_back(MoveFlow(2, 2, 20, 10));  // left for two seconds,
    platform.flows.back().cmds.push_back(platform.flows.back().cmds[0]);
    platform.flows.back().cmds[1].move->dir = 3;  // then right
    stage.charas.push_back(platform);
  }
  return stage;
}

struct Crowd {
  GameWorld world;
  FlowRuntime flows{world};
  Simulation sim{world, flows};
  Crowd() {
    world.commonVariables.assign(10, 0);
    world.stageVariables.assign(10, 0);
    sim.SetStage(CrowdedStage(), 1);
    for (int i = 0; i < 30; ++i) sim.PlayFrame({});  // let everyone settle
  }
};

void BM_CrowdedSimulation(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) crowd.sim.PlayFrame({});
  state.counters["characters"] = static_cast<double>(crowd.world.charas.size());
}
// Both run the same 300 frames after the settling, so that their figures
// compare: the crowd spreads out and clumps as the frames go on.
constexpr int kFrames = 300;
BENCHMARK(BM_CrowdedSimulation)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CrowdedSimulationAndDrawing(benchmark::State& state) {
  platform::SetGameRoot(Q4_BINARY_DIR);
  if (!render::DDInit({false, 32, true, false})) {
    state.SkipWithError("no display");
    return;
  }
  {
    Crowd crowd;
    StageView view;
    std::string failed;
    if (!view.LoadPictures(crowd.world, failed)) {
      state.SkipWithError(("cannot load " + failed).c_str());
    } else {
      for (auto _ : state) {
        crowd.sim.PlayFrame({});
        view.Advance(crowd.world, false);
        view.Draw(crowd.world, render::DDBackBuffer());
      }
    }
  }
  render::DDRelease();
}
BENCHMARK(BM_CrowdedSimulationAndDrawing)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
