// Flows of a crowded stage: 500 walkers patrolling with "地上折り返し移動" on
// a 500 × 100 stage at hit-test level 10 (S = 10), each sub-step firing
// "常時", stepping the flows and moving the character against the blocks.

#include <benchmark/benchmark.h>

#include <memory>

#include "data/system_data.h"
#include "defs/stage_data.h"
#include "flow/flow_enums.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace {

using namespace play;

// Sets up world, runtime and physics by hand instead of through a simulation class, so Frame()
// holds the only work that is timed. The constructor goes from stage to speed, map and scrolling,
// then to the runtime and the physics built on them; a part moved ahead of its inputs would be
// built from defaults.
struct Crowd {
  GameWorld world;
  data::SystemData system;
  std::unique_ptr<FlowRuntime> runtime;

  explicit Crowd(int charas) {
    defs::StageData& stage = world.stage;
    stage.width = 500;
    stage.height = 100;
    stage.speedLevel = 10;
    stage.gravity = 0.4;
    stage.DeriveValues();
    // A floor every 10 rows with a gap every 25 columns.
    for (int r = 9; r < stage.height; r += 10) {
      // Columns 24, 49 and so on up to 499 stay empty, so each of the ten floors is 20 ledges of
      // 24 blocks, and a walker has an edge to meet on either side.
      for (int col = 0; col < stage.width; ++col) {
        if (col % 25 == 24) continue;
        defs::Placed<defs::BlockData> block;
        block.column = static_cast<int16_t>(col);
        block.row = static_cast<int16_t>(r);
        block.graphic = 1;
        block.kind = 1;
        stage.blocks.push_back(block);
      }
    }
    world.system = &system;
    world.speed = SpeedFactor::FromStage(stage);
    world.map.Build(stage);
    world.scrollX.SetUp(0, stage.width, stage.scrollExtentX);
    world.scrollY.SetUp(1, stage.height, stage.scrollExtentY);
    runtime = std::make_unique<FlowRuntime>(world);
    world.physics = std::make_unique<Physics>(world.speed, world.map, world.scrollX, world.scrollY, runtime.get());
    world.map.SetAppearanceTest(runtime.get());

    flow::cFlowCmd patrol;
    patrol.type = flow::kCmdGroundTurnMove;
    patrol.time = 50;
    patrol.move = std::make_unique<flow::cEdMove>();
    patrol.move->speed = 20;
    flow::cFlow f;
    f.cmds.push_back(patrol);
    for (int i = 0; i < charas; ++i) {
      auto c = std::make_unique<Character>();
      c->id = world.nextCharacterId++;
      c->faction = 1;
      c->facing = i % 2;
      // Spreads the walkers in steps of 7 columns, 48 to a floor, in the row just above the
      // blocks: walker 50 starts at column 350, row 18. Walkers 480 to 499 wrap round to the
      // places of walkers 0 to 19.
      c->left = (kMapMargin + (i * 7) % 480) * 32.0 + 1;
      c->top = (kMapMargin + 8 + 10 * ((i / 48) % 10)) * 32.0;
      c->RefreshBox();
      runtime->InstallFlows(*c, {f}, false);
      // Has to come before the push_back, which moves the character out of c and leaves it null.
      world.charas.push_back(std::move(c));
    }
  }

  // Every character finishes a sub-step before the next one starts, while the frame flags are
  // reset just once, ahead of all sub-steps. Within a sub-step the flows run before the physics,
  // and each axis is moved and then resolved against the blocks, X before Y.
  void Frame() {
    Physics& p = *world.physics;
    for (auto& c : world.charas) runtime->ResetFrameFlags(*c);
    for (int s = 1; s <= world.speed.subSteps; ++s) {
      world.counters.subStepIndex = s;
      for (auto& cp : world.charas) {
        Character& c = *cp;
        // Clears what the last sub-step left behind, so that sideways movement and push contacts
        // don't carry over into this one.
        c.moveX = 0;
        c.frictionOnX = c.frictionOnY = true;
        c.pushedLeft = c.pushedRight = c.pushedTop = c.pushedBottom = false;
        runtime->FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
        runtime->StepFlows(c, false);
        p.MoveX(c);
        p.ResolveBlocksX(c);
        p.ApplyGravity(c);
        p.MoveY(c);
        p.ResolveBlocksY(c);
      }
    }
  }
};

void BM_PatrollingCrowdFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Frame();
  // An item is one character for one whole frame, not for a sub-step: 500 items per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PatrollingCrowdFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
