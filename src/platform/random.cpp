#include "platform/random.h"

#include <atomic>
#include <cstdint>

namespace platform {
namespace {
thread_local uint32_t state = 1;
// Bit 32 set: a seed is fixed.
std::atomic<uint64_t> fixedSeed{0};
constexpr uint64_t kSeedFixed = uint64_t{1} << 32;
}  // namespace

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

void FixSeed(std::optional<uint32_t> seed) { fixedSeed.store(seed ? kSeedFixed | *seed : 0); }

std::optional<uint32_t> FixedSeed() {
  uint64_t stored = fixedSeed.load();
  if (!(stored & kSeedFixed)) return std::nullopt;
  return static_cast<uint32_t>(stored);
}

void SeedRandomFromClock(uint32_t clockMs) { SeedRandom(FixedSeed().value_or(clockMs)); }

}  // namespace platform
