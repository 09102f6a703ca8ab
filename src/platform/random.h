#pragma once
// The game's random numbers: a 32-bit linear congruential state per thread,
// x := x * 214013 + 2531011, giving (x >> 16) & 0x7FFF. Each thread starts at 1
// until it is seeded. Replays depend on this exact sequence.

#include <cstdint>

namespace platform {

void SeedRandom(uint32_t seed);
int NextRandom();  // 0 .. 32767
// a + NextRandom() modulo (b - a + 1).
int RandomBetween(int a, int b);

}  // namespace platform
