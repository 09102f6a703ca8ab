#pragma once
// The run's random numbers: --seed fixes the seed for every thread that seeds
// itself from the clock (the game thread at each stage too), so that a run can
// be repeated; without it the start-up clock seeds the window thread.

#include "app/command_line.h"
#include "platform/clock.h"

namespace app {

void SeedRandomNumbers(const CommandLine& line, platform::Clock& clock);

}  // namespace app
