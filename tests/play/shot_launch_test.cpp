// Launching shots: what the definition and the launch parameters make of
// the object, and how long its life and range then last.

#include <gtest/gtest.h>

#include <vector>

#include "defs/stage_data.h"
#include "play/shots/launch.h"
#include "play/shots/shot_step.h"

namespace play {
namespace {

Character Owner(bool hero = false) {
  Character c;
  c.id = 12;
  c.isHero = hero;
  c.faction = 4;
  c.facing = 1;
  return c;
}

LaunchRules RulesAt(int32_t subSteps) {
  defs::StageData stage;
  stage.Collision(defs::kHeroKind2Width) = 8;
  stage.Collision(defs::kHeroKind2Height) = 4;
  stage.Collision(defs::kCharaKind2Width) = 12;
  stage.Collision(defs::kCharaKind2Height) = 10;
  return LaunchRules::For(SpeedFactor::FromLevel(subSteps, 0.4), stage, nullptr);
}

// Steps until the shot ends; returns the sub-step that ended it (0: it did
// not end within `limit`).
int EndingSubStep(Shot& s, int32_t subSteps, int limit) {
  ShotStepContext k;
  k.speed = SpeedFactor::FromLevel(subSteps, 0.4);
  for (int i = 1; i <= limit; ++i) {
    if (StepShot(s, k)) return i;
  }
  return 0;
}

TEST(ShotLaunch, TakesItsFieldsFromTheOwnerTheDefinitionAndTheParameters) {
  flow::cEdShot def;
  def.scale = 2;
  def.speed = 30;
  def.speedPerClone = 10;
  def.targetSlot = 3;
  def.scrollSync = 1;
  def.vanish = 5;
  def.power = -20;
  def.pierceChars = 1;
  def.hitItemList = 2;
  def.hitItem = 9;
  def.graphic = 33;
  def.z = 2;
  def.invisible = 1;
  def.isAttack = 1;
  def.attackIndex = 4;
  def.shotOpt6 = 6;
  def.shotOpt7 = -7;
  def.shotOpt17 = 1700;
  def.shotOpt21 = 21;
  def.shotOpt22 = 22;
  LaunchParams p;
  p.x = 500;
  p.y = 600;
  p.velocityX = -8;
  p.velocityY = 4;
  p.cloneIndex = 2;
  const Shot s = Launch(Owner(true), AttackKind::Shot, def, p, RulesAt(2));
  EXPECT_TRUE(s.free);
  EXPECT_TRUE(s.flying);
  EXPECT_FALSE(s.isHero);  // a shot keeps to the map's bounds, not the hero's
  EXPECT_EQ(s.owner, 12);
  EXPECT_TRUE(s.ownerIsHero);
  EXPECT_EQ(s.ownerTarget, 3);
  EXPECT_EQ(s.faction, 4);  // the owner's (ownerFaction is set in a new record)
  EXPECT_TRUE(s.carriedByScroll);
  EXPECT_EQ(s.cancelStrength, 5);
  EXPECT_EQ(s.power, -20);
  // A shot that pierces characters goes on after a hit; each hit gives hero 1 item 9 of the stage list.
  EXPECT_TRUE(s.pierceChars);
  EXPECT_FALSE(s.pierceBlockChars);
  EXPECT_EQ(s.hitItemTable, 2);
  EXPECT_EQ(s.hitItem, 9);
  EXPECT_EQ(s.graphic, 33);
  EXPECT_EQ(s.z, 2);
  EXPECT_TRUE(s.invisible);
  // Its hits count as the owner's attack number 4.
  EXPECT_TRUE(s.isAttack);
  EXPECT_EQ(s.attackIndex, 4);
  // The options the shot only carries.
  EXPECT_EQ(s.shotOpt6, 6);
  EXPECT_EQ(s.shotOpt7, -7);
  EXPECT_EQ(s.shotOpt17, 1700);
  EXPECT_EQ(s.shotOpt21, 21);
  EXPECT_EQ(s.shotOpt22, 22);
  EXPECT_EQ(s.left, 500);
  EXPECT_EQ(s.top, 600);
  EXPECT_EQ(s.width, 32);  // 16 × scale
  EXPECT_EQ(s.bottom, 631);
  // The velocity per frame over S = 2 sub-steps; speed (30 + 10 × 2) × 0.1 / 2.
  EXPECT_EQ(s.travelX, -4);
  EXPECT_EQ(s.travelY, 2);
  EXPECT_DOUBLE_EQ(s.speed, 2.5);
  // The heroes' default hit box, 8 x 4 centred in the 16 x 16 cell (at (4, 6)), times the scale.
  EXPECT_EQ(s.attackBox.left, 508);
  EXPECT_EQ(s.attackBox.top, 612);
  EXPECT_EQ(s.attackBox.right, 523);
  EXPECT_EQ(s.attackBox.bottom, 619);
}

TEST(ShotLaunch, OtherCharactersShotsUseTheirOwnBoxAndFaction) {
  flow::cEdShot def;
  def.ownerFaction = 0;
  def.faction = 6;
  const Shot s = Launch(Owner(false), AttackKind::Shot, def, LaunchParams{}, RulesAt(1));
  EXPECT_EQ(s.faction, 6);
  EXPECT_EQ(s.width, 16);
  // 12 x 10 centred in 16 x 16: (2, 3).
  EXPECT_EQ(s.attackBox.left, 2);
  EXPECT_EQ(s.attackBox.top, 3);
  EXPECT_EQ(s.attackBox.right, 13);
  EXPECT_EQ(s.attackBox.bottom, 12);
}

TEST(ShotLaunch, LifetimeInTenthsOfASecond) {
  struct Case {
    int32_t subSteps;
    int32_t life;
    int endsAt;  // life × 6 × S sub-steps are lived, the next one ends it
  };
  const Case cases[] = {{1, 1, 7}, {10, 1, 61}, {3, 2, 37}, {1, 0, 1}, {1, -5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "S " << c.subSteps << " life " << c.life);
    flow::cEdShot def;
    def.lifeLimited = 1;
    LaunchParams p;
    p.velocityX = 6;
    p.life = c.life;
    Shot s = Launch(Owner(), AttackKind::Shot, def, p, RulesAt(c.subSteps));
    EXPECT_EQ(EndingSubStep(s, c.subSteps, 1000), c.endsAt);
  }
}

TEST(ShotLaunch, RangeInSubStepsAndTheRescaleOfShortRanges) {
  struct Case {
    const char* name;
    int32_t subSteps;
    int32_t range;  // hbl
    double vx, vy;  // per frame
    int32_t rangeCount;
    double travelX, travelY;
  };
  const Case cases[] = {
      // d = 4 × 16 − 16 = 48 dots at 6 dots a sub-step: 8 sub-steps.
      {"plain", 1, 4, 6, 0, 8, 6, 0},
      // At S = 10, 10 tenths a frame is 1 dot a sub-step: 48 sub-steps.
      {"plain, S = 10", 10, 4, 10, 0, 48, 1, 0},
      // Straight up: measured along y (not one frame and gone).
      {"vertical", 1, 4, 0, -6, 8, 0, -6},
      // d = 16 at 6 dots: 2 sub-steps, fewer than S = 10: the velocity is rescaled to cover 16 dots in 10.
      {"short", 10, 2, 60, 0, 10, 1.6, 0},
      // Split over the axes by the share of |x| and |y|: 1.6 × 3/7 and 1.6 × 4/7.
      {"short diagonal", 10, 2, 30, 40, 10, 1.6 * 3 / 7, 1.6 * 4 / 7},
      // Range no longer than the shot: d = 0, one frame, standing still.
      {"within the shot", 10, 1, 60, 0, 10, 0, 0},
      // Not moving: one frame, and no division by zero.
      {"standing", 1, 4, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flow::cEdShot def;
    def.rangeLimited = 1;
    LaunchParams p;
    p.range = c.range;
    p.velocityX = c.vx;
    p.velocityY = c.vy;
    Shot s = Launch(Owner(), AttackKind::Shot, def, p, RulesAt(c.subSteps));
    EXPECT_EQ(s.rangeCount, c.rangeCount);
    EXPECT_NEAR(s.travelX, c.travelX, 1e-12);
    EXPECT_NEAR(s.travelY, c.travelY, 1e-12);
    EXPECT_EQ(EndingSubStep(s, c.subSteps, 1000), c.rangeCount);
  }
}

TEST(ShotLaunch, AShotThatStopsAtItsRangeStaysWhereItIs) {
  flow::cEdShot def;
  def.rangeLimited = 1;
  def.stopAtRange = 1;
  def.accelerating = 1;
  def.accel = 5;
  LaunchParams p;
  p.range = 4;
  p.velocityX = 6;
  Shot s = Launch(Owner(), AttackKind::Shot, def, p, RulesAt(1));
  ShotStepContext k;
  k.speed = SpeedFactor::FromLevel(1, 0.4);
  for (int i = 1; i <= 8; ++i) ASSERT_FALSE(StepShot(s, k)) << i;
  EXPECT_FALSE(StepShot(s, k));
  EXPECT_EQ(s.moveX, 0);
  k.scrollX = 2;  // only the scroll moves it now
  s.carriedByScroll = true;
  EXPECT_FALSE(StepShot(s, k));
  EXPECT_EQ(s.moveX, 2);
}

TEST(ShotLaunch, AccelerationIsSplitAlongTheTravelDirection) {
  struct Case {
    int32_t subSteps;
    int16_t accel, accelPerClone, clone;
    double vx, vy;  // per frame
    double ax, ay;
  };
  const Case cases[] = {
      // 10 tenths = 1 dot a sub-step along (3, 4) / 5.
      {1, 10, 0, 0, 3, 4, 0.6, 0.8},
      // (10 + 5 × 2) × 0.1 = 2.
      {1, 10, 5, 2, 3, 4, 1.2, 1.6},
      // At S = 10: 10 × 0.1 / 10 = 0.1.
      {10, 10, 0, 0, 30, 40, 0.06, 0.08},
      // No travel yet: it speeds up the way it faces (right).
      {1, 10, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "S " << c.subSteps << " v " << c.vx << "," << c.vy);
    flow::cEdShot def;
    def.accelerating = 1;
    def.accel = c.accel;
    def.accelPerClone = c.accelPerClone;
    LaunchParams p;
    p.velocityX = c.vx;
    p.velocityY = c.vy;
    p.cloneIndex = c.clone;
    const Shot s = Launch(Owner(), AttackKind::Shot, def, p, RulesAt(c.subSteps));
    EXPECT_NEAR(s.accelerationX, c.ax, 1e-12);
    EXPECT_NEAR(s.accelerationY, c.ay, 1e-12);
  }
}

}  // namespace
}  // namespace play
