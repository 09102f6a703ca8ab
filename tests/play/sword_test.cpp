// Swords follow their owner frame by frame: placement, offset, mirror
// switches, scale, the frame durations and the owner's end.

#include <gtest/gtest.h>

#include <vector>

#include "data/sword_type_data.h"
#include "play/shots/launch.h"
#include "play/shots/shot_step.h"

namespace play {
namespace {

data::SwordFrame Frame(int32_t offsetX, int32_t offsetY, bool mirrorX, bool mirrorY, int32_t placement,
                       int32_t width, int32_t height, int32_t time) {
  data::SwordFrame f;
  f.swordFrameValues = {offsetX, offsetY, mirrorX ? 1 : 0, mirrorY ? 1 : 0, placement, 0, 0, width, height, time};
  return f;
}

// The owner: a 32 x 32 box at (100, 100) (right and bottom 131), at `scale`.
Character Owner(int32_t facing, int8_t scale = 1) {
  Character c;
  c.id = 7;
  c.facing = facing;
  c.baseWidth = c.baseHeight = 32;
  c.SetScale(scale);
  c.left = 100;
  c.top = 100;
  c.RefreshBox();
  return c;
}

Shot SwordOf(const Character& owner, const std::vector<data::SwordTypeData>& swords) {
  LaunchRules rules;
  rules.swords = &swords;
  flow::cEdShot def;
  return Launch(owner, AttackKind::Sword, def, LaunchParams{}, rules);
}

TEST(Sword, PlacementAroundTheOwner) {
  struct Case {
    const char* name;
    int32_t placement;
    int32_t facing;
    bool mirrorX, mirrorY;
    int8_t scale;
    double left, top;
    int32_t width, height;
  };
  // A 20 x 10 frame with the offset (3, 2).
  const Case cases[] = {
      // In front facing right: left edge at 131 + 1, centred: 100 + (32 − 10) / 2 = 111; + (3, 2).
      {"front, right", 0, 1, false, false, 1, 135, 113, 20, 10},
      // In front facing left: right edge at 100 − 1, so left 80; + 3.
      {"front, left", 0, 0, false, false, 1, 83, 113, 20, 10},
      // Behind: the facing reversed.
      {"behind, right", 1, 1, false, false, 1, 83, 113, 20, 10},
      {"behind, left", 1, 0, false, false, 1, 135, 113, 20, 10},
      // Above: centred 100 + (32 − 20) / 2 = 106, bottom at 99 so top 90; + (3, 2).
      {"above", 2, 1, false, false, 1, 109, 92, 20, 10},
      // Below: top at 131 + 1; + (3, 2).
      {"below", 3, 0, false, false, 1, 109, 134, 20, 10},
      // Mirror switches subtract the offset while the owner faces right ...
      {"mirrored, right", 0, 1, true, true, 1, 129, 109, 20, 10},
      // ... and leave it alone while it faces left.
      {"mirrored, left", 0, 0, true, true, 1, 83, 113, 20, 10},
      // Scale 2: the owner is 64 x 64 (at 100, 100; right 163), the frame 40 x 20, the offset (6, 4);
      // in front facing right: 164 + 6, 100 + (64 − 20) / 2 + 4 = 126.
      {"scale 2", 0, 1, false, false, 2, 170, 126, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<data::SwordTypeData> swords(1);
    swords[0].frames.push_back(Frame(3, 2, c.mirrorX, c.mirrorY, c.placement, 20, 10, 1));
    const Character owner = Owner(c.facing, c.scale);
    Shot s = SwordOf(owner, swords);
    EXPECT_FALSE(s.free);
    ASSERT_FALSE(StepSword(s, &owner, SpeedFactor::FromLevel(1, 0.4)));
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.right, c.left + c.width - 1);
    EXPECT_EQ(s.facing, c.facing);
  }
}

TEST(Sword, FramesLastTheirTimeAndTheSwordEndsAfterTheLast) {
  for (int32_t S : {1, 3}) {
    SCOPED_TRACE(S);
    std::vector<data::SwordTypeData> swords(1);
    swords[0].frames.push_back(Frame(0, 0, false, false, 0, 10, 10, 1));  // 6 × S sub-steps
    swords[0].frames.push_back(Frame(0, 0, false, false, 2, 12, 12, 2));  // 12 × S sub-steps
    const Character owner = Owner(1);
    Shot s = SwordOf(owner, swords);
    const SpeedFactor speed = SpeedFactor::FromLevel(S, 0.4);
    for (int i = 1; i <= 18 * S; ++i) {
      ASSERT_FALSE(StepSword(s, &owner, speed)) << "sub-step " << i;
      // The first frame is in front, the second above the owner.
      EXPECT_EQ(s.width, i <= 6 * S ? 10 : 12) << "sub-step " << i;
    }
    EXPECT_TRUE(StepSword(s, &owner, speed));
  }
}

TEST(Sword, EndsWhenItsOwnerIsGone) {
  std::vector<data::SwordTypeData> swords(1);
  swords[0].frames.push_back(Frame(0, 0, false, false, 0, 10, 10, 5));
  Character owner = Owner(1);
  const SpeedFactor speed = SpeedFactor::FromLevel(1, 0.4);
  Shot s = SwordOf(owner, swords);
  ASSERT_FALSE(StepSword(s, &owner, speed));
  owner.dead = true;
  EXPECT_TRUE(StepSword(s, &owner, speed));
  owner.dead = false;
  owner.removed = true;
  EXPECT_TRUE(StepSword(s, &owner, speed));
  EXPECT_TRUE(StepSword(s, nullptr, speed));
}

TEST(Sword, BadSwordTypesEndInsteadOfCrashing) {
  const Character owner = Owner(1);
  const SpeedFactor speed = SpeedFactor::FromLevel(1, 0.4);
  // A type number past the list takes the first type (the range-tested access).
  std::vector<data::SwordTypeData> swords(1);
  swords[0].frames.push_back(Frame(0, 0, false, false, 0, 24, 8, 1));
  LaunchRules rules;
  rules.swords = &swords;
  flow::cEdShot def;
  def.moveType = 9;
  Shot first = Launch(owner, AttackKind::Sword, def, LaunchParams{}, rules);
  EXPECT_EQ(first.width, 24);
  EXPECT_FALSE(StepSword(first, &owner, speed));

  // No sword types at all, or a type without frames: the sword ends at once.
  const std::vector<data::SwordTypeData> none;
  Shot noType = SwordOf(owner, none);
  EXPECT_TRUE(StepSword(noType, &owner, speed));
  std::vector<data::SwordTypeData> empty(1);
  Shot noFrames = SwordOf(owner, empty);
  EXPECT_TRUE(StepSword(noFrames, &owner, speed));

  // A stored frame size far beyond any picture is held to a bounded box.
  std::vector<data::SwordTypeData> huge(1);
  huge[0].frames.push_back(Frame(0, 0, false, false, 0, 2147483647, -5, 1));
  Shot big = SwordOf(Owner(1, 3), huge);
  const Character bigOwner = Owner(1, 3);
  ASSERT_FALSE(StepSword(big, &bigOwner, speed));
  EXPECT_EQ(big.width, kMaxSwordSide);
  EXPECT_EQ(big.height, 0);
}

}  // namespace
}  // namespace play
