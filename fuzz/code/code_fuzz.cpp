// Runs any text as the code of "コードの実行" on a small stage: a hero, the
// running character and a target, with the first byte choosing how the
// operators take their right operands (system setting 49). Nothing may
// crash, hang or recurse without end, and every value the code stores stays
// inside its member's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "data/system_data.h"
#include "platform/log.h"
#include "play/code/run_code.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace {

using namespace play;

Character& AddCharacter(GameWorld& world, bool hero) {
  auto c = std::make_unique<Character>();
  c->id = world.nextCharacterId++;
  c->isHero = hero;
  c->hp = c->maxHp = 10;
  c->sp = c->maxSp = 5;
  c->flows.charVars.assign(GameWorld::kCharacterVariableCount, 0);
  c->RefreshBox();
  Character& ref = *c;
  (hero ? world.heroes : world.charas).push_back(std::move(c));
  return ref;
}

void CheckRanges(const GameWorld& world, const Character& c) {
  const bool inside = c.hp >= 0 && c.hp <= c.maxHp && c.sp >= 0 && c.sp <= c.maxSp && c.maxHp >= 1 &&
                      c.flows.status.z >= 0 && c.flows.status.z <= 7 && world.counters.timeLeft >= 0 &&
                      world.counters.timeLeft <= 999 && world.score >= 0 && world.score <= 999999;
  if (!inside) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::SetErrorBoxHandler([](std::string_view) {});
  data::SystemData system;
  system.SetSetting(49, data[0] & 1);
  GameWorld world;
  world.stage.width = 10;
  world.stage.height = 3;
  world.stage.DeriveValues();
  world.system = &system;
  FlowRuntime runtime(world);
  world.BuildGeometry(&runtime);
  world.commonVariables.assign(10, 0);
  world.stageVariables.assign(10, 0);
  world.lives = 3;
  AddCharacter(world, true);
  Character& runner = AddCharacter(world, false);
  Character& target = AddCharacter(world, false);
  runtime.SetTarget(runner, 0, &target);

  RunCode(runtime, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), runner);
  CheckRanges(world, runner);
  CheckRanges(world, target);
  CheckRanges(world, *world.heroes[0]);
  return 0;
}
