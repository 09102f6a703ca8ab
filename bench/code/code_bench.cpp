// "コードの実行" on a small stage: one run of a typical line of code, and of
// a line with nested parentheses and calls, each parsed afresh as the
// command does every time it runs.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/system_data.h"
#include "play/code/run_code.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace {

using namespace play;

struct CodeStage {
  GameWorld world;
  data::SystemData system;
  std::unique_ptr<FlowRuntime> runtime;
  Character* runner = nullptr;

  CodeStage() {
    world.stage.width = 20;
    world.stage.height = 15;
    world.stage.DeriveValues();
    world.system = &system;
    runtime = std::make_unique<FlowRuntime>(world);
    world.BuildGeometry(runtime.get());
    world.commonVariables.assign(GameWorld::kVariableCount, 0);
    world.stageVariables.assign(GameWorld::kVariableCount, 0);
    for (bool hero : {true, false, false}) {
      auto c = std::make_unique<Character>();
      c->isHero = hero;
      c->hp = c->maxHp = 100;
      c->flows.charVars.assign(GameWorld::kCharacterVariableCount, 0);
      (hero ? world.heroes : world.charas).push_back(std::move(c));
    }
    runner = world.charas[0].get();
    runtime->SetTarget(*runner, 0, world.charas[1].get());
  }
};

void Run(benchmark::State& state, const std::string& code) {
  CodeStage stage;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunCode(*stage.runtime, code, *stage.runner));
    stage.runner->flows.charVars[1] = 0;  // keeps the value from running into its clamp
  }
}

void TypicalLine(benchmark::State& state) { Run(state, "my.v1 = my.v1 + ( pl.hp * 2 ) / 3"); }
BENCHMARK(TypicalLine);

void NestedLine(benchmark::State& state) {
  Run(state, "C10 = ( tg1.hp - rand(1,( C2 + 6 )) ) * ( S3 % 7 + ( sys.time / ( 2 + 1 ) ) ) - pl.v2");
}
BENCHMARK(NestedLine);

}  // namespace
