/*
 * The single settings object is built on first call, then shared.
 */
#include "data/game_system.h"

namespace data {
SystemData& GameSystemData() {
  static SystemData system;
  return system;
}
}  // namespace data
