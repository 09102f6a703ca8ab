// The movement types of a flying shot, sub-step by sub-step, at one and at
// ten sub-steps per frame. The shot's box is not moved by StepShot (the
// scene moves it afterwards), so its centre stays where the test put it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/physics.h"
#include "play/shots/steering.h"
#include "play/shot_fixture.h"

namespace play {
namespace {

using test::CharaCentredAt;
using test::ContextAt;
using test::FixedTargets;
using test::FlyingShot;

// Steps the shot `n` times; fails the test if it ends.
void StepTimes(Shot& s, const ShotStepContext& k, int n) {
  for (int i = 0; i < n; ++i) ASSERT_FALSE(StepShot(s, k)) << "ended at sub-step " << i + 1;
}

struct TargetCase {
  const char* name;
  int8_t guidance;
  int32_t subSteps;
  double speed;      // dots per sub-step
  int16_t distance;  // hbl before the aim, or before homing starts
  int turnsAt;       // the sub-step (1-based) of the first turn: distance × 16 / speed + 1
};

// Puts `target` where each kind of movement type looks for it: hero 1, the
// nearest character of faction 3, or the owner's target slot 2.
void Route(FixedTargets& targets, Shot& s, const Character& target) {
  targets.hero = &target;
  targets.byFaction[3] = &target;
  targets.slots[2] = &target;
  s.ownerTarget = 2;
  s.guidanceParams[1] = s.guidance == kAimNearest ? 3 : s.guidanceParams[1];
  if (s.guidance == kHomeNearest || s.guidance == kHomeNearestAny) s.guidanceParams[2] = 3;
}

TEST(ShotGuidance, AimTypesTurnOnceWhenTheirDistanceIsCovered) {
  const std::vector<TargetCase> cases = {
      // 1 hbl at 2 dots per sub-step: 8 sub-steps, so the 9th turns.
      {"hero, S = 1", kAimHero, 1, 2.0, 1, 9},
      {"nearest, S = 1", kAimNearest, 1, 2.0, 1, 9},
      {"target, S = 1", kAimTarget, 1, 2.0, 1, 9},
      // 1 hbl at 0.4 dots per sub-step: 40 sub-steps.
      {"hero, S = 10", kAimHero, 10, 0.4, 1, 41},
      {"nearest, S = 10", kAimNearest, 10, 0.4, 1, 41},
      // 2 hbl at 0.4: 80 sub-steps.
      {"target, S = 10", kAimTarget, 10, 0.4, 2, 81},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedTargets targets;
    const ShotStepContext k = ContextAt(c.subSteps, &targets);
    Character target = CharaCentredAt(100, 300, 3);  // straight below the shot
    Shot s = FlyingShot(100, 100, c.speed, c.speed, 0);
    s.guidance = c.guidance;
    s.guidanceParams[0] = c.distance;
    Route(targets, s, target);

    StepTimes(s, k, c.turnsAt - 1);
    EXPECT_EQ(s.travelX, c.speed);
    EXPECT_EQ(s.travelY, 0);
    StepTimes(s, k, 1);
    EXPECT_NEAR(s.travelX, 0, 1e-12);
    EXPECT_NEAR(s.travelY, c.speed, 1e-12);
    // Aiming happens once: a target that moves away later is not followed.
    target = CharaCentredAt(400, 100, 3);
    StepTimes(s, k, 50);
    EXPECT_NEAR(s.travelX, 0, 1e-12);
    EXPECT_NEAR(s.travelY, c.speed, 1e-12);
  }
}

TEST(ShotGuidance, NearestTypesAskForTheirTargetFaction) {
  struct Case {
    int8_t guidance;
    std::array<int16_t, 3> params;
    int32_t faction;
  };
  const Case cases[] = {
      {kAimNearest, {0, 5, 0}, 5},
      {kHomeNearest, {0, 999, 6}, 6},
      {kHomeNearestAny, {0, 999, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.guidance));
    FixedTargets targets;
    Character target = CharaCentredAt(100, 300, c.faction);
    targets.byFaction[c.faction] = &target;
    Shot s = FlyingShot(100, 100, 2, 2, 0);
    s.guidance = c.guidance;
    s.guidanceParams = c.params;
    StepTimes(s, ContextAt(1, &targets), 1);
    EXPECT_EQ(targets.askedFaction, c.faction);
    EXPECT_NEAR(s.travelY, 2, 1e-12);
  }
}

TEST(ShotGuidance, ASpeedlessShotAimsOnItsFirstSubStep) {
  // Speed 0 makes every distance 0 sub-steps: the aim happens at once, and
  // the acceleration is what turns.
  FixedTargets targets;
  Character hero = CharaCentredAt(100, 300);
  targets.hero = &hero;
  Shot s = FlyingShot(100, 100, 0, 0, 0);
  s.guidance = kAimHero;
  s.guidanceParams[0] = 40;
  s.accelerating = true;
  s.acceleration = 0.1;
  s.accelerationX = 0.1;
  StepTimes(s, ContextAt(1, &targets), 1);
  EXPECT_NEAR(s.travelX, 0, 1e-12);
  EXPECT_NEAR(s.travelY, 0.1, 1e-12);
  EXPECT_EQ(SubStepsToCover(40, 0), 0);
}

TEST(ShotGuidance, HomingSteersBetweenItsStartAndEnd) {
  const std::vector<TargetCase> cases = {
      // Start 1 hbl, end 2 hbl: sub-steps 9 to 16 at 2 dots, 41 to 80 at 0.4 dots.
      {"hero, S = 1", kHomeHero, 1, 2.0, 1, 9},
      {"nearest, S = 1", kHomeNearest, 1, 2.0, 1, 9},
      {"target, S = 1", kHomeTarget, 1, 2.0, 1, 9},
      {"nearest (any), S = 1", kHomeNearestAny, 1, 2.0, 1, 9},
      {"hero, S = 10", kHomeHero, 10, 0.4, 1, 41},
      {"target, S = 10", kHomeTarget, 10, 0.4, 1, 41},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedTargets targets;
    const ShotStepContext k = ContextAt(c.subSteps, &targets);
    Character target = CharaCentredAt(100, 300, 3);
    Shot s = FlyingShot(100, 100, c.speed, c.speed, 0);
    s.guidance = c.guidance;
    s.guidanceParams = {c.distance, static_cast<int16_t>(2 * c.distance), 0};
    Route(targets, s, target);
    const int homingSteps = c.turnsAt - 1;  // as many sub-steps home as come before

    StepTimes(s, k, c.turnsAt - 1);
    EXPECT_EQ(s.travelY, 0);
    StepTimes(s, k, 1);
    EXPECT_NEAR(s.travelY, c.speed, 1e-12);
    // Each homing sub-step follows the target.
    target = CharaCentredAt(400, 100, 3);
    StepTimes(s, k, 1);
    EXPECT_NEAR(s.travelX, c.speed, 1e-12);
    EXPECT_NEAR(s.travelY, 0, 1e-12);
    StepTimes(s, k, homingSteps - 2);
    // Homing has ended: a target above is not followed.
    target = CharaCentredAt(100, -200, 3);
    StepTimes(s, k, 5);
    EXPECT_NEAR(s.travelX, c.speed, 1e-12);
    EXPECT_NEAR(s.travelY, 0, 1e-12);
  }
}

TEST(ShotGuidance, HomingWithTheLargestEndNeverStops) {
  FixedTargets targets;
  Character hero = CharaCentredAt(100, 300);
  targets.hero = &hero;
  Shot s = FlyingShot(100, 100, 2, 2, 0);
  s.guidance = kHomeHero;
  s.guidanceParams = {0, kEndlessHoming, 0};
  const ShotStepContext k = ContextAt(1, &targets);
  StepTimes(s, k, 20000);  // far beyond 999 × 16 / 2 sub-steps
  hero = CharaCentredAt(-100, 100);
  StepTimes(s, k, 1);
  EXPECT_NEAR(s.travelX, -2, 1e-12);
  EXPECT_NEAR(s.travelY, 0, 1e-12);
}

TEST(ShotGuidance, WaveSwingsAcrossTheTravelDirection) {
  // A = 1 hbl = 16 dots, 90° a frame, starting at 0°, travelling right: the
  // wave runs along 180° − 90° = 90° (upwards for a positive sine). At S = 1
  // the phase goes 90°, 180°, 270°, 360°: offsets −16, 0, +16, 0 dots.
  Shot s = FlyingShot(100, 100, 2, 2, 0);
  s.guidance = kGuideWave;
  s.guidanceParams = {1, 90, 0};
  const ShotStepContext one = ContextAt(1);
  const double expectedMoveY[] = {-16, 16, 16, -16, -16};
  for (double moveY : expectedMoveY) {
    StepTimes(s, one, 1);
    EXPECT_NEAR(s.moveY, moveY, 1e-9);
    EXPECT_NEAR(s.moveX, 2, 1e-9);
  }

  // At S = 10 the phase advances 9° a sub-step: after one frame the shot is
  // A · sin 90° off its path, after four frames back on it.
  Shot t = FlyingShot(100, 100, 0.2, 0.2, 0);
  t.guidance = kGuideWave;
  t.guidanceParams = {1, 90, 0};
  const ShotStepContext ten = ContextAt(10);
  double offset = 0;
  for (int i = 1; i <= 40; ++i) {
    StepTimes(t, ten, 1);
    offset += t.moveY;
    const double expected = -16 * std::sin(9.0 * i * std::acos(-1.0) / 180.0);
    ASSERT_NEAR(offset, expected, 1e-9) << "sub-step " << i;
  }
}

TEST(ShotGuidance, WaveStartsHalfATurnLaterFacingLeft) {
  // Facing left the phase starts at 0° + 180°, and travelling left the wave
  // runs along 0° − 90°. The first quarter turn changes 16 · sin(phase) by
  // sin 270° − sin 180° = −1 times 16, along −90°: 16 dots up, as a shot
  // fired to the right starts.
  Shot s = FlyingShot(100, 100, 2, -2, 0);
  s.guidance = kGuideWave;
  s.guidanceParams = {1, 90, 0};
  StepTimes(s, ContextAt(1), 1);
  EXPECT_NEAR(s.moveY, -16, 1e-9);
  EXPECT_NEAR(s.moveX, -2, 1e-9);
}

TEST(ShotGuidance, WaveNeverTurnsAComponentAgainstTheTravel) {
  // Travelling down-right at (2, 2), the wave runs along 225° − 90° = 135°;
  // its first swing of 16 dots is (11.3, −11.3): the vertical part would
  // send the shot upwards, so that part stops at 0 instead.
  Shot s = FlyingShot(100, 100, 2, 2, 2);
  s.guidance = kGuideWave;
  s.guidanceParams = {1, 90, 0};
  StepTimes(s, ContextAt(1), 1);
  EXPECT_EQ(s.moveY, 0);
  EXPECT_NEAR(s.moveX, 2 + 16 / std::sqrt(2.0), 1e-9);
}

TEST(ShotGuidance, FallingShotStopsFlyingAndGravityTakesOver) {
  for (int32_t S : {1, 10}) {
    SCOPED_TRACE(S);
    const double speed = 2.0 / S;
    Shot s = FlyingShot(100, 100, speed, speed, -3.0 / S);
    s.guidance = kGuideFall;
    s.guidanceParams[0] = 1;  // 16 / speed = 8 × S sub-steps of flight
    ShotStepContext k = ContextAt(S);
    StepTimes(s, k, 8 * S);
    EXPECT_TRUE(s.flying);
    EXPECT_NEAR(s.moveY, -3.0 / S, 1e-12);
    StepTimes(s, k, 1);
    EXPECT_FALSE(s.flying);
    EXPECT_NEAR(s.moveY, -3.0 / S, 1e-12);  // the stored vertical speed
    // From now on moveY is kept between sub-steps and gravity adds to it.
    BlockMap map;
    ScrollAxis x, y;
    Physics physics(k.speed, map, x, y, nullptr);
    physics.ApplyGravity(s);
    StepTimes(s, k, 1);
    EXPECT_NEAR(s.moveY, -3.0 / S + k.speed.gravity, 1e-12);
    EXPECT_NEAR(s.moveX, speed, 1e-12);
  }
}

TEST(ShotStep, AccelerationGrowsTheTravelAndTheFacingFollows) {
  Shot s = FlyingShot(100, 100, 1, -1, 0);
  s.accelerating = true;
  s.acceleration = 0.5;
  s.accelerationX = 0.5;
  const ShotStepContext k = ContextAt(1);
  const struct {
    double moveX;
    int32_t facing;
  } expected[] = {{-0.5, 0}, {0, 0}, {0.5, 1}};  // a standing shot keeps its facing
  for (const auto& e : expected) {
    StepTimes(s, k, 1);
    EXPECT_EQ(s.moveX, e.moveX);
    EXPECT_EQ(s.facing, e.facing);
  }
}

TEST(ShotStep, AShotCarriedByTheScrollStartsEachSubStepAtTheScrollSpeed) {
  ShotStepContext k = ContextAt(1);
  k.scrollX = 1.5;
  k.scrollY = -0.5;
  Shot carried = FlyingShot(100, 100, 2, 2, 1);
  carried.carriedByScroll = true;
  Shot plain = FlyingShot(100, 100, 2, 2, 1);
  for (int i = 0; i < 3; ++i) {
    StepTimes(carried, k, 1);
    StepTimes(plain, k, 1);
  }
  EXPECT_EQ(carried.moveX, 3.5);
  EXPECT_EQ(carried.moveY, 0.5);
  EXPECT_EQ(plain.moveX, 2);
  EXPECT_EQ(plain.moveY, 1);
}

TEST(ShotSteering, SteersAtTheSpeedTowardsTheTargetCentre) {
  struct Case {
    const char* name;
    double scrollX;
    bool carried;
    bool addScroll;
    double toX, toY;
    double vx, vy;
  };
  const double root3 = std::sqrt(3.0);
  const Case cases[] = {
      {"straight", 0, false, false, 30, 40, 1.2, 1.6},
      // Setting 29: the moving scroll speed is added to an object the scroll does not carry.
      {"scroll added", 1, false, true, 0, 100, 1, 2},
      {"scroll not added", 1, false, false, 0, 100, 0, 2},
      // Carried by a scroll of 1 dot a sub-step to the right, the object aims at (−1, √3) so that its
      // path, scroll included, goes straight down to the target.
      {"carried", 1, true, false, 0, 100, -1, root3},
      // A scroll faster than the object, away from the target: no path meets it; aim straight.
      {"carried, out-run", 5, true, false, -100, 0, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteerInput in;
    in.toX = c.toX;
    in.toY = c.toY;
    in.speed = 2;
    in.scrollX = c.scrollX;
    in.carriedByScroll = c.carried;
    in.addScroll = c.addScroll;
    Unit2 v;
    ASSERT_TRUE(SteerTowards(in, v));
    EXPECT_NEAR(v.x, c.vx, 1e-9);
    EXPECT_NEAR(v.y, c.vy, 1e-9);
  }
  SteerInput same;
  same.speed = 2;
  Unit2 kept{7, 7};
  EXPECT_FALSE(SteerTowards(same, kept));  // on the target: no direction, nothing changes
  EXPECT_EQ(kept.x, 7);
}

}  // namespace
}  // namespace play
