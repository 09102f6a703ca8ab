#pragma once
// The system settings of the running game, loaded once at start-up from
// "data\System.dat" and read by every part of the player.

#include "data/system_data.h"

namespace data {
SystemData& GameSystemData();
}  // namespace data
