#pragma once
// The game's random numbers: a 32-bit linear congruential state per thread,
// x := x * 214013 + 2531011, giving (x >> 16) & 0x7FFF. Each thread starts at 1
// until it is seeded. Replays depend on this exact sequence.

#include <cstdint>
#include <optional>

namespace platform {

void SeedRandom(uint32_t seed);
int NextRandom();  // 0 .. 32767
// a + NextRandom() modulo (b - a + 1).
int RandomBetween(int a, int b);

// A seed fixed for the whole run (the command line's --seed), so that a run
// can be repeated. Every thread that would seed itself from the clock takes it
// instead.
void FixSeed(std::optional<uint32_t> seed);
std::optional<uint32_t> FixedSeed();
// Seeds this thread's generator from the clock reading, or from the fixed
// seed when there is one.
void SeedRandomFromClock(uint32_t clockMs);

}  // namespace platform
