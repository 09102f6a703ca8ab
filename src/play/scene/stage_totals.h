#pragma once
// The game's totals over the stages played, and the extra lives the total
// score earns: at the end of each stage its results are added.

#include <cstdint>

namespace play {

struct GameWorld;

struct GameTotals {
  int32_t totalScore = 0;
  int32_t timeBonus = 0;  // the seconds left of the stages with a time limit
  int32_t playTime = 0;   // hundredths of a second
  int32_t hp = 0;         // hero 1's HP left at the end of each stage
  int32_t sp = 0;
};

// The most lives an extra life raises the count to.
inline constexpr int32_t kMostLives = 99;

// Adds the results of the stage in `world` to `totals` (each total stops at
// the largest int32). With `extraLifeEvery` > 0 and limited lives, each
// multiple of it that the total score passed gives one life, up to 99:
// `lives` grows and the number of lives given is returned.
int32_t AddStageToTotals(GameTotals& totals, const GameWorld& world, int32_t extraLifeEvery, int32_t& lives);

}  // namespace play
