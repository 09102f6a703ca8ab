#include "platform/random.h"

namespace platform {
namespace {
thread_local uint32_t state = 1;
}

void SeedRandom(uint32_t seed) { state = seed; }

int NextRandom() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

int RandomBetween(int a, int b) {
  int range = b - a + 1;
  if (range <= 0) return a;  // an empty or reversed range has one sensible answer
  return a + NextRandom() % range;
}

}  // namespace platform
