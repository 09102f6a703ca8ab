// Hit points, hits and deaths: what a change of HP does, what a hit costs
// after the defence, the time after a hit, and a character's death.

#include <gtest/gtest.h>

#include "flow/flow_enums.h"
#include "play/status/death.h"
#include "play/status/hit_points.h"
#include "play/status/hits.h"
#include "play/status_fixture.h"

namespace play {
namespace {

using test::StatusWorld;

TEST(ChangeHp, ClampsToTheRangeAndSparesTheInvincible) {
  struct Row {
    const char* name;
    int32_t hp;
    int32_t invincibility;
    int32_t delta;
    bool force;
    int32_t hpAfter;
    bool dead;
  };
  // Invincibility blocks losses only, and force overrides it. INT32_MIN is the edge case because
  // its positive counterpart does not fit in 32 bits, so damage must not simply be negated.
  const Row rows[] = {
      {"damage", 10, 0, -3, false, 7, false},
      {"healing stops at the maximum", 7, 0, 5, false, 10, false},
      {"damage beyond the HP kills", 3, 0, -5, false, 0, true},
      {"damage to exactly 0 kills", 3, 0, -3, false, 0, true},
      {"invincible loses nothing", 10, 1, -3, false, 10, false},
      {"fully invincible loses nothing", 10, 2, -30, false, 10, false},
      {"forced damage hits the invincible", 10, 1, -3, true, 7, false},
      {"the invincible still heal", 4, 1, 3, false, 7, false},
      {"the largest damage does not wrap", 10, 0, INT32_MIN, false, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Character c;
    c.hp = row.hp;
    c.maxHp = 10;
    c.flows.status.invincibility = row.invincibility;
    // The return value says whether this change brought the HP to 0, which happens at exactly 0 as
    // well as beyond it.
    EXPECT_EQ(ChangeHp(c, row.delta, row.force, false), row.dead);
    EXPECT_EQ(c.hp, row.hpAfter);
  }
}

TEST(ChangeHp, AnimatesTheGaugeFromItsLengthBeforeTheChange) {
  Character c;
  c.hp = 40;
  c.maxHp = 100;
  ChangeHp(c, -20, false, true);
  EXPECT_EQ(c.hpGauge.framesLeft, kGaugeFrames);
  // A full gauge is 50 units long: 40 of 100 HP give 20 units, and losing 20 HP takes 10 more
  // away. The length before must be worked out before the HP is overwritten.
  EXPECT_EQ(c.hpGauge.lengthBefore, 20);
  EXPECT_EQ(c.hpGauge.change, -10);
  // The change is spread evenly over 60 frames.
  EXPECT_DOUBLE_EQ(c.hpGauge.step, -10 / 60.0);

  Character quiet;
  quiet.hp = quiet.maxHp = 10;
  ChangeHp(quiet, -1, false, false);
  EXPECT_EQ(quiet.hpGauge.framesLeft, 0);
}

TEST(ChangeSp, StaysInItsRangeAndAnEmptyMaximumHasNoGauge) {
  Character c;
  c.sp = 3;
  c.maxSp = 5;
  ChangeSp(c, 10, true);
  EXPECT_EQ(c.sp, 5);
  // Only what really changed is animated: the 10 points are cut to 2, and 2 of 5 points on a gauge
  // of 50 units are 20.
  EXPECT_EQ(c.spGauge.change, 20);  // the 2 points missing, in gauge units
  ChangeSp(c, -9, true);
  EXPECT_EQ(c.sp, 0);

  // A maximum of 0 leaves no room for any points, and the gauge length, a share of the maximum,
  // could not be worked out from it.
  Character none;
  ChangeSp(none, 5, true);
  EXPECT_EQ(none.sp, 0);
  EXPECT_EQ(none.spGauge.framesLeft, 0);
}

TEST(ApplyHit, TakesTheDefenceOffDamageButNotOffHealing) {
  struct Row {
    const char* name;
    int32_t power;
    int32_t defence;
    int32_t hp;
    int32_t hpAfter;
  };
  // Damage is power less defence, never below 0: 7 - 3 = 4 takes 10 HP to 6, while 2 - 5 must not
  // turn into a healing of 3. Negative power skips the defence, so -3 heals 3 in spite of a
  // defence of 5.
  const Row rows[] = {
      {"damage equal to the defence", 4, 4, 10, 10},
      {"defence above the power", 2, 5, 10, 10},
      {"damage less the defence", 7, 3, 10, 6},
      {"negative power heals its whole amount", -3, 5, 4, 7},
      {"healing never passes the maximum", -50, 0, 4, 10},
      {"power 0 does nothing", 0, 0, 6, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    Character& c = w.Chara(0, 0, 1, row.hp);
    c.flows.status.defence = row.defence;
    Character attacker;
    Blow blow{row.power, 0, 0, &attacker};
    EXPECT_FALSE(ApplyHit(*w.world, c, blow));
    EXPECT_EQ(c.hp, row.hpAfter);
  }
}

TEST(ApplyHit, KnocksBackAlongTheAttackersFacingOnlyWithAnImpact) {
  for (const int32_t facing : {0, 1}) {
    SCOPED_TRACE(facing);
    StatusWorld w;
    Character& c = w.Chara(64, 0, 1);
    // The attacker stands to the left for both facings, so the direction of the push can only come
    // from its facing: 1 pushes right, 0 pushes left.
    Character attacker = test::CharaAt(40, 0);
    attacker.facing = facing;
    ApplyHit(*w.world, c, Blow{1, 5, 0, &attacker});
    EXPECT_EQ(c.knockbackX > 0, facing == 1);
    EXPECT_EQ(c.knockbackX < 0, facing == 0);
    // Stands for a knock-back still running from an earlier hit.
    c.knockbackX = 2.5;
    ApplyHit(*w.world, c, Blow{1, 0, 0, &attacker});
    EXPECT_EQ(c.knockbackX, 2.5);  // a hit without impact leaves a running knock-back alone
  }
}

TEST(MarkHit, CountsTheStagesFramesInSubSteps) {
  struct Row {
    int level;  // S
    bool player;
    int32_t invincible;
    int32_t repeat;
  };
  // Stage settings are in frames and the counters in sub-steps, so each is multiplied by S: 3 and
  // 30 frames at S = 10 become 30 and 300.
  const Row rows[] = {{1, true, 3, 30}, {10, true, 30, 300}, {1, false, 2, 5}, {10, false, 20, 50}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "S " << row.level << (row.player ? " player" : " computer"));
    StatusWorld w(row.level);
    // All four settings differ, so a mix-up of player and computer, or of the two intervals, shows
    // in the counts.
    w.world->stage.playerInvincibleFrames = 3;
    w.world->stage.playerRepeatHitFrames = 30;
    w.world->stage.computerInvincibleFrames = 2;
    w.world->stage.computerRepeatHitFrames = 5;
    Character& c = row.player ? w.Hero(0, 0) : w.Chara(0, 0, 1);
    MarkHit(*w.world, c, 77);
    EXPECT_EQ(c.invincibleCount, row.invincible);
    ASSERT_EQ(c.recentHits.size(), 1u);
    EXPECT_EQ(c.recentHits[0].subStepsLeft, row.repeat);

    // Starts at 1 to leave exactly one sub-step of the interval. Invincibility is shorter in every
    // row and has already run out, but partner 77 still cannot hit again until the next count
    // removes its entry.
    for (int32_t i = 1; i < row.repeat; ++i) CountDownHits(c);
    EXPECT_EQ(c.invincibleCount, 0);
    EXPECT_TRUE(RecentlyHitBy(c, 77));
    CountDownHits(c);
    EXPECT_FALSE(RecentlyHitBy(c, 77));
    EXPECT_TRUE(c.recentHits.empty());
  }
}

TEST(MarkHit, AHitAgainRestartsThePartnersIntervalWithoutASecondEntry) {
  StatusWorld w;
  Character& c = w.Chara(0, 0, 1);
  MarkHit(*w.world, c, 5);
  CountDownHits(c);
  MarkHit(*w.world, c, 5);
  MarkHit(*w.world, c, 6);
  ASSERT_EQ(c.recentHits.size(), 2u);
  // The first count had lowered partner 5 to 29. Its second hit sets the same entry back to 30 and
  // leaves it in first place, ahead of partner 6.
  EXPECT_EQ(c.recentHits[0].subStepsLeft, 30);
}

TEST(Kill, RunsTheDeathFlowsAddsTheScoreAndLeavesTheContacts) {
  StatusWorld w;
  Character& c = w.Chara(0, 0, 3);
  c.flows.status.score = 250;
  w.world->score = 100;
  // The HP is still 10 here: Kill does not check it, so deciding that a character dies is up to
  // the caller. False means that the stage goes on.
  EXPECT_FALSE(Kill(*w.world, w.flows, c));
  EXPECT_TRUE(c.dead);
  EXPECT_EQ(w.world->score, 350);
  EXPECT_EQ(w.flows.Count(c.id, flow::kTriggerDied), 1);
  EXPECT_EQ(w.flows.deathPasses, std::vector<int32_t>{c.id});
  EXPECT_TRUE(w.world->factionLists[3].empty());
  EXPECT_TRUE(c.deathAnimationEnded);  // no death effect: it has ended at once

  // A second death does nothing more.
  EXPECT_FALSE(Kill(*w.world, w.flows, c));
  EXPECT_EQ(w.world->score, 350);
  EXPECT_EQ(w.flows.Count(c.id, flow::kTriggerDied), 1);
}

TEST(Kill, TheStageScoreStaysWithinItsRange) {
  struct Row {
    int32_t before;
    int32_t value;
    int32_t after;
  };
  // The sum is clamped to 0..999999, and a negative score value takes points away. 999999 +
  // INT32_MAX does not fit in 32 bits, so it has to be added in a wider type or limited
  // beforehand.
  const Row rows[] = {{999990, 50, 999999}, {5, -20, 0}, {0, 0, 0}, {999999, INT32_MAX, 999999}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.before << " + " << row.value);
    StatusWorld w;
    Character& c = w.Chara(0, 0, 1);
    c.flows.status.score = row.value;
    w.world->score = row.before;
    Kill(*w.world, w.flows, c);
    EXPECT_EQ(w.world->score, row.after);
  }
}

TEST(Kill, ADeathAfterTheStageWasClearedEndsTheStageAndLeavesTheCharacter) {
  StatusWorld w;
  Character& c = w.Chara(0, 0, 1);
  w.world->counters.stageResult = 1;
  // True reports that the stage ends. Kill returns before it touches the character, which stays
  // alive and in its faction list.
  EXPECT_TRUE(Kill(*w.world, w.flows, c));
  EXPECT_FALSE(c.dead);
  EXPECT_EQ(w.world->factionLists[1].size(), 1u);
}

}  // namespace
}  // namespace play
