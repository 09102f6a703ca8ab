// The formulas the physics is built on, against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "play/play_fixture.h"
#include "play/units.h"

namespace play {
namespace {

TEST(SpeedFactor, EveryHitTestLevel) {
  // Levels 1..10: S = level, 6 dots per sub-step; 11..19: S = level - 10,
  // 60 dots per frame shared by the sub-steps.
  for (int level = 0; level <= 19; ++level) {
    SCOPED_TRACE(level);
    const SpeedFactor f = SpeedFactor::FromLevel(level, 0.4);
    const int S = level >= 11 ? level - 10 : std::max(level, 1);
    EXPECT_EQ(f.subSteps, S);
    EXPECT_DOUBLE_EQ(f.subStepsReal, S);
    EXPECT_DOUBLE_EQ(f.maxSpeed, level >= 11 ? 60.0 / S : 6.0);
    EXPECT_DOUBLE_EQ(f.gravity, 0.4 / (S * S));
    EXPECT_EQ(f.fallDelay, 8 * S);
    EXPECT_EQ(f.subStepsPerTenth, 6 * S);
  }
}

TEST(SpeedFactor, LevelsFromTwentyRunThatManySubStepsUpToABound) {
  // A damaged file's level never makes a frame endless or the counts overflow.
  struct Case {
    int32_t level;
    int subSteps;
  };
  for (const Case& k : {Case{20, 20}, Case{1000, 1000}, Case{1001, 1000}, Case{2147483647, 1000}}) {
    SCOPED_TRACE(k.level);
    const SpeedFactor f = SpeedFactor::FromLevel(k.level, 0.4);
    EXPECT_EQ(f.subSteps, k.subSteps);
    EXPECT_DOUBLE_EQ(f.maxSpeed, 6.0);
    EXPECT_EQ(f.subStepsPerTenth, 6 * k.subSteps);
  }
}

TEST(Formulas, JumpVelocityAndRiseTime) {
  struct Case {
    int level;
    double gravity;
    double height;
    bool hero;
  };
  const Case cases[] = {{1, 0.4, 64, false}, {3, 0.4, 64, false}, {10, 0.4, 96, true}, {13, 0.8, 48, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    test::World w(test::StageFromRows({"...."}, k.level, k.gravity));
    const Physics& p = *w.physics;
    const double g = p.speed().gravity;
    double expected = (-g - std::sqrt(g * (g + 8 * k.height))) * 0.5;
    if (k.hero) expected *= 0.99 - k.gravity * 0.025;
    EXPECT_DOUBLE_EQ(p.JumpVelocity(k.height, k.hero), expected);
    // A non-hero jump of that velocity rises `height` dots when summed sub-step
    // by sub-step under gravity (to within one sub-step's travel).
    if (!k.hero) {
      double v = p.JumpVelocity(k.height, false), y = 0;
      while (v + g < 0) {
        v += g;
        y += v;
      }
      EXPECT_NEAR(-y, k.height, -p.JumpVelocity(k.height, false));
    }
    const double v = p.JumpVelocity(k.height, k.hero);
    EXPECT_DOUBLE_EQ(p.RiseTime(v), p.speed().subStepsReal - v / g);
    EXPECT_EQ(p.RiseTenths(v), static_cast<int>(p.RiseTime(v) / p.speed().subStepsReal / 6 + 1));
  }
}

TEST(Formulas, KnockbackStrengthAndVelocity) {
  struct Case {
    int strength;
    int resist;
    double dirX, dirY;
    double strengthX, strengthY;  // the cut strength per axis, in half blocks
  };
  const Case cases[] = {
      {25, 3, 1, 0, 20, 0},     // cut to 20
      {10, 3, 1, 0, 7, 0},      // less the resistance
      {2, 3, 1, 0, 0, 0},       // resisted entirely
      {-10, 3, 1, 0, -7, 0},    // negative strengths pull back
      {-30, 3, 1, 0, -20, 0},   // and are cut at -20
      {-2, 3, 1, 0, 0, 0},
      {12, 0, 1, 1, 6, 6},      // split by the share of each axis
      {12, 0, -3, 1, -9, 3},
  };
  for (int level : {1, 10}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << "level " << level << " strength " << k.strength << " dir " << k.dirX);
      test::World w(test::StageFromRows({"...."}, level));
      Character c = test::CharaAt(0, 0);
      c.impactResistance = static_cast<int8_t>(k.resist);
      w.physics->Knockback(c, k.strength, k.dirX, k.dirY);
      const double S = level;
      auto v = [S](double d) { return std::copysign((std::sqrt(1 + 128 * S * std::fabs(d)) - 1) / (2 * S), d); };
      EXPECT_NEAR(c.knockbackX, v(k.strengthX), 1e-12);
      EXPECT_NEAR(c.knockbackY, v(k.strengthY), 1e-12);
      // The velocity solves S·v² + v = 32·|d|.
      EXPECT_NEAR(S * c.knockbackX * c.knockbackX + std::fabs(c.knockbackX), 32 * std::fabs(k.strengthX), 1e-9);
      EXPECT_TRUE(c.knockedBack);
    }
  }
}

TEST(Formulas, KnockbackDecaysByOneOverSPerSubStep) {
  test::World w(test::StageFromRows({"...."}, 4));
  Character c = test::CharaAt(0, 0);
  c.knockbackX = 0.6;
  c.knockbackY = -0.1;
  w.physics->DecayKnockback(c);
  EXPECT_DOUBLE_EQ(c.knockbackX, 0.35);
  EXPECT_DOUBLE_EQ(c.knockbackY, 0.0);  // stops at 0, never crosses it
}

TEST(Formulas, GravityPerSubStepAddsUpToGPerFrame) {
  // With S = 3 a falling character's speed grows by G / 9 per sub-step: over
  // a frame, its speed in dots per frame grows by G, as with S = 1.
  for (int level : {1, 3, 10}) {
    SCOPED_TRACE(level);
    test::World w(test::StageFromRows({".", ".", ".", ".", ".", ".", ".", "."}, level, 0.5));
    Character c = test::CharaAt(0, 0);
    const double S = level;
    for (int frame = 1; frame <= 3; ++frame) {
      for (int s = 0; s < level; ++s) w.physics->ApplyGravity(c);
      EXPECT_NEAR(c.moveY * S, 0.5 * frame, 1e-12);
    }
  }
}

}  // namespace
}  // namespace play
