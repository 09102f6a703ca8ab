#include "platform/random.h"

#include <cstdint>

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
  // In 64 bits: a range from near INT32_MIN to near INT32_MAX is wider than int.
  const int64_t range = int64_t{b} - a + 1;
  if (range <= 0) return a;  // an empty or reversed range has one sensible answer
  return static_cast<int>(a + NextRandom() % range);
}

}  // namespace platform
