#include "play/world.h"

#include "data/system_data.h"

namespace play {

int32_t GameWorld::Setting(int number) const { return system ? system->Setting(number) : 0; }

}  // namespace play
