#include "play/sub_step_start.h"

#include <vector>

#include "play/activation.h"
#include "play/items/item_list.h"
#include "play/status/hits.h"
#include "play/world.h"

namespace play {
namespace {

// A character's lifetime runs while it takes part; when it has run out the
// character is marked removed.
void CountLifetime(Character& c, bool counting) {
  if (counting && c.Active() && LifetimeRunsOut(c.lifetime)) c.removed = true;
}

}  // namespace

void StartSubStep(GameWorld& world) {
  Character* hero = world.Hero1();
  // The lifetimes stand still while hero 1 is dead.
  const bool countLifetimes = hero && !hero->dead;
  world.subStepEvents.fill(0);
  world.blockCharacters.clear();
  std::vector<Character*> waitingForGroup;
  for (const auto& c : world.charas) {
    if (UpdateActivation(world, *c)) waitingForGroup.push_back(c.get());
    CountLifetime(*c, countLifetimes);
    CountDownHits(*c);
    c->prevBox = c->Box();
    if (c->blockChara) world.blockCharacters.push_back(c.get());
  }
  for (Character* c : waitingForGroup) {
    if (StartWithGroup(world, *c)) CountLifetime(*c, countLifetimes);
  }
  UpdateItemActivation(world);
  if (countLifetimes) CountItemLifetimes(world);
  if (hero) {
    CountDownHits(*hero);
    hero->prevBox = hero->Box();
    hero->lastFacing = hero->facing;
  }
}

}  // namespace play
