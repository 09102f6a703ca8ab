/*
 * Passes on the command line's seed before seeding from the clock.
 */
#include "app/run_seed.h"

#include "platform/random.h"

namespace app {

void SeedRandomNumbers(const CommandLine& line, platform::Clock& clock) {
  platform::FixSeed(line.seed);
  platform::SeedRandomFromClock(clock.NowMs());
}

}  // namespace app
