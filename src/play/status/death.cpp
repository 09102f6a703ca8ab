/*
 * Takes a dying character through a fixed order: its died trigger and a forced step of its flows,
 * then its score, then its death event on hero 1, and last its removal from the faction lists. A
 * stage that ends on the way returns before the removal.
 */
#include "play/status/death.h"

#include <algorithm>

#include "data/databases.h"
#include "flow/flow_enums.h"
#include "play/anime/character_anime.h"
#include "play/flow_driver.h"
#include "play/items/item_taking.h"
#include "play/world.h"

namespace play {

bool Kill(GameWorld& world, FlowDriver& flows, Character& c) {
  if (c.dead) return false;
  flows.FireTrigger(c, flow::kTriggerDied, nullptr, 0);
  flows.StepFlows(c, true);
  // Read after the flows have run, and summed in 64 bits so it cannot overflow: 999990 + 50 is
  // held at 999999.
  world.score = static_cast<int32_t>(std::clamp<int64_t>(int64_t{world.score} + c.flows.status.score, 0, kScoreCap));
  const int event = RunDeathEvent(world, flows, c);
  if (world.counters.stageResult == 1 || event == 1) return true;

  for (auto& list : world.factionLists) std::erase(list, &c);
  c.dead = true;
  StartDeathAnimation(c, world.databases ? &world.databases->charaEffects : nullptr);
  return false;
}

int RunDeathEvent(GameWorld& world, FlowDriver& flows, Character& c) {
  Character* hero = world.Hero1();
  const auto& placed = world.stage.items;
  if (hero == nullptr || c.heldItem < 0 || static_cast<size_t>(c.heldItem) >= placed.size()) return 0;
  // A copy: the item's commands may change the stage's lists.
  const defs::ItemData event = placed[static_cast<size_t>(c.heldItem)];
  return RunItemEffect(world, flows, &event, *hero);
}

}  // namespace play
