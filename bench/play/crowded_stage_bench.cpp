// One frame of a crowded stage: 500 characters walking to and fro on ledges
// by their flows and 50 moving platforms (block characters) on a 500 x 100
// stage at hit-test level 10 (ten sub-steps a frame) — the simulation alone,
// and the simulation with the frame drawn. The combat stage is the same crowd
// in four factions with 1,000 live shots among them and four background
// layers. Each runs five times; the median is the figure to go by.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flow/flow_enums.h"
#include "platform/files.h"
#include "play/flow/flow_runtime.h"
#include "play/shots/launch.h"
#include "play/scene/stage_view.h"
#include "play/simulation.h"
#include "play/state_trace.h"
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

// The crowded stage with the walkers in factions 1 to 4 (they meet body to
// body; their bodies do no harm), all of them taking part in the contacts in
// view or not, and four background layers, three behind the stage and one in
// front. Shots leave the stage only at its edges.
defs::StageData CombatStage() {
  defs::StageData stage = CrowdedStage();
  stage.inViewOnly = 0;
  for (size_t i = 1; i <= 500; ++i) stage.charas[i].faction = static_cast<int8_t>(1 + i % 4);
  stage.deleteAreaShots = defs::StageArea{};
  stage.deleteAreaHeroShots = defs::StageArea{};
  const char* pictures[] = {"bmp\\back\\Sky.bmp", "bmp\\back\\Dusk.bmp", "bmp\\back\\Cave.bmp",
                            "bmp\\back\\Dusk.bmp"};
  stage.backgrounds.assign(4, defs::BackgroundLayer{});
  for (int i = 0; i < 4; ++i) {
    defs::BackgroundLayer& layer = stage.backgrounds[static_cast<size_t>(i)];
    layer.fillColour = 0;
    layer.picture = pictures[i];
    layer.layer = i == 3 ? 1 : 0;
    layer.rateX = 0.1 * (i + 1);
    layer.rateY = 0.05 * (i + 1);
  }
  return stage;
}

// 1,000 slow shots among the crowd, each of its owner's faction, drifting
// left or right at half a dot a frame through blocks and characters: they
// live as long as the benchmark and hit every character of another faction
// they pass (a hit does no harm but fires the triggers and fills the hit list).
void LaunchShots(GameWorld& world) {
  const LaunchRules rules = LaunchRules::For(world.speed, world.stage, nullptr);
  flow::cEdShot def;
  def.ownerFaction = 1;
  def.passesBlocks = 1;
  for (int i = 0; i < 1000; ++i) {
    const Character& owner = *world.charas[static_cast<size_t>(i % 500)];
    LaunchParams params;
    params.x = (kMapMargin + 20 + (i * 53) % 460) * kBlockDots + 8.0;
    params.y = (kMapMargin + 6 + 8 * ((i * 5) % 12)) * kBlockDots + 8.0;
    params.velocityX = i % 2 == 0 ? 0.5 : -0.5;
    Shot shot = Launch(owner, AttackKind::Shot, def, params, rules);
    shot.pierceChars = true;
    shot.pierceBlockChars = true;
    world.AddShot(std::move(shot));
  }
}

enum class Scene { Crowded, Combat };

struct Crowd {
  GameWorld world;
  FlowRuntime flows{world};
  Simulation sim{world, flows};
  explicit Crowd(Scene scene) {
    world.commonVariables.assign(10, 0);
    world.stageVariables.assign(10, 0);
    sim.SetStage(scene == Scene::Combat ? CombatStage() : CrowdedStage(), 1);
    if (scene == Scene::Combat) LaunchShots(world);
    for (int i = 0; i < 30; ++i) sim.PlayFrame({});  // let everyone settle
  }
};

// What lives at the end, and the hash of the stage's state: a faster build
// that plays the frames differently shows another hash.
void CountWhatLives(benchmark::State& state, const Crowd& crowd) {
  state.counters["characters"] = static_cast<double>(crowd.world.charas.size());
  state.counters["shots"] = static_cast<double>(crowd.world.shots.size());
  state.SetLabel("state " + HashText(StateHashOf(StateJsonBody(crowd.world, crowd.sim))));
}

void RunSimulation(benchmark::State& state, Scene scene) {
  Crowd crowd(scene);
  for (auto _ : state) crowd.sim.PlayFrame({});
  CountWhatLives(state, crowd);
}

void RunSimulationAndDrawing(benchmark::State& state, Scene scene) {
  platform::SetGameRoot(Q4_BINARY_DIR);
  if (!render::DDInit({false, 32, true, false})) {
    state.SkipWithError("no display");
    return;
  }
  {
    Crowd crowd(scene);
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
      CountWhatLives(state, crowd);
    }
  }
  render::DDRelease();
}

void BM_CrowdedSimulation(benchmark::State& state) { RunSimulation(state, Scene::Crowded); }
void BM_CrowdedSimulationAndDrawing(benchmark::State& state) { RunSimulationAndDrawing(state, Scene::Crowded); }
void BM_CombatSimulation(benchmark::State& state) { RunSimulation(state, Scene::Combat); }
void BM_CombatSimulationAndDrawing(benchmark::State& state) { RunSimulationAndDrawing(state, Scene::Combat); }

// All run the same 300 frames after the settling, so that their figures
// compare: the crowd spreads out and clumps as the frames go on.
constexpr int kFrames = 300;
void FiveRunsOfTheFrames(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_CrowdedSimulation)->Apply(FiveRunsOfTheFrames);
BENCHMARK(BM_CrowdedSimulationAndDrawing)->Apply(FiveRunsOfTheFrames);
BENCHMARK(BM_CombatSimulation)->Apply(FiveRunsOfTheFrames);
BENCHMARK(BM_CombatSimulationAndDrawing)->Apply(FiveRunsOfTheFrames);

}  // namespace
