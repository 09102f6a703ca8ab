/*
 * Zeroes a hero's HP or flags any other character as removed, counting kills of others.
 */
#include "play/commands/removal.h"

#include "play/world.h"

namespace play {

void RemoveByCommand(GameWorld& world, Character& target, const Character& commander) {
  if (target.isHero) {
    target.hp = 0;
  } else {
    target.removed = true;
  }
  if (&target != &commander) world.counters.commandKills += 1;
}

}  // namespace play
