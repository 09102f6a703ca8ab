/*
 * Folds a finished stage's score, time and first hero's HP and SP into the running totals, then
 * turns the score steps crossed into extra lives.
 */
#include "play/scene/stage_totals.h"

#include <algorithm>
#include <limits>

#include "play/character.h"
#include "play/world.h"

namespace play {
namespace {

void Add(int32_t& total, int64_t amount) {
  total = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{total} + amount, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t AddStageToTotals(GameTotals& totals, const GameWorld& world, int32_t extraLifeEvery, int32_t& lives) {
  const int32_t before = totals.totalScore;
  Add(totals.totalScore, world.score);
  if (world.counters.timeCounting) Add(totals.timeBonus, world.counters.timeLeft);
  Add(totals.playTime, world.counters.playTime);
  if (!world.heroes.empty()) {
    Add(totals.hp, world.heroes[0]->hp);
    Add(totals.sp, world.heroes[0]->sp);
  }
  const bool unlimited = world.livesInfinite || lives >= kUnlimitedLives;
  if (extraLifeEvery <= 0 || unlimited) return 0;
  // Compares whole steps before and after: from 900 to 2150 at 1000 per life, 2 - 0 = 2 are
  // passed. With 98 lives, only one is given.
  const int32_t passed = totals.totalScore / extraLifeEvery - before / extraLifeEvery;
  const int32_t given = std::clamp(kMostLives - lives, 0, passed);
  lives += given;
  return given;
}

}  // namespace play
