// Block characters: riding and carrying, squeezing against a wall, flyers
// stopped by them.

#include <gtest/gtest.h>

#include "play/block_characters.h"
#include "play/motion_steps.h"
#include "play/play_fixture.h"
#include "play/sub_step_start.h"

namespace play {
namespace {

using test::CharaAt;

// One sub-step of a stage with block characters and a hero, in the stage's
// order: block characters, the hero, the others. `drive` sets the requested
// velocities (what the flows would do).
template <class Drive>
HeroDeath SubStep(GameWorld& w, Drive drive) {
  // The start work and the saved hero boxes come before drive, so the velocities it requests are
  // the ones the motion steps below use.
  StartSubStep(w);
  for (auto& h : w.heroes) h->prevBox = h->Box();
  for (auto& c : w.charas) BeginSubStep(w, *c);
  for (auto& h : w.heroes) BeginSubStep(w, *h);
  drive();
  // Block characters move first, so the hero meets them at their new places.
  for (auto& c : w.charas) {
    if (c->blockChara) StepBlockCharacterMotion(w, *c);
  }
  // Only the first hero is moved, and it has to exist: every test adds one, even where it plays no
  // part.
  const HeroDeath death = StepHeroMotion(w, *w.heroes[0]);
  for (auto& c : w.charas) {
    if (!c->blockChara) StepCharacterMotion(w, *c);
  }
  return death;
}

Character& AddBlockChara(GameWorld& w, double x, double y, int32_t type) {
  auto c = std::make_unique<Character>(CharaAt(x, y, false, type));
  c->blockChara = true;
  return w.AddCharacter(std::move(c));
}

Character& AddHero(GameWorld& w, double x, double y) {
  w.heroes.push_back(std::make_unique<Character>(CharaAt(x, y, true)));
  // The hero goes straight into the world's list without AddCharacter, so it gets its id by hand.
  w.heroes.back()->id = 1000;
  return *w.heroes.back();
}

TEST(BlockCharacters, AHeroLandsOnAMovingPlatformAndIsCarried) {
  for (int level : {1, 4}) {
    SCOPED_TRACE(level);
    auto w = test::WorldFromRows({"..........", "..........", "..........", "..........", ".........."}, level);
    Character& platform = AddBlockChara(*w, 64, 96, kFlyStop);
    Character& hero = AddHero(*w, 64, 40);
    // One dot a frame at either speed: at 4 that is 80 sub-steps of 0.25 dots, again 20 dots in
    // all.
    const double perSubStep = 1.0 / level;
    for (int i = 0; i < 30 * level; ++i) {
      SubStep(*w, [&] { platform.moveX = 0; });
    }
    ASSERT_TRUE(hero.riding);
    EXPECT_EQ(hero.carrierId, platform.id);
    // Edges are inclusive, so standing on something means resting one dot above its top. The
    // hero's bottom falls from 71 to 95 here.
    EXPECT_DOUBLE_EQ(hero.bottom, platform.top - 1);
    const double heroStart = hero.left;
    const double platformStart = platform.left;
    for (int i = 0; i < 20 * level; ++i) {
      SubStep(*w, [&] { platform.moveX = perSubStep; });
    }
    EXPECT_DOUBLE_EQ(platform.left - platformStart, 20.0);
    // One sub-step is a whole dot at speed 1, which sets the tolerance; the tiny rest absorbs
    // rounding.
    EXPECT_NEAR(hero.left - heroStart, 20.0, 1.0 + 1e-9);  // carried, one sub-step behind
    EXPECT_TRUE(hero.riding);
    EXPECT_DOUBLE_EQ(hero.bottom, platform.top - 1);
  }
}

TEST(BlockCharacters, AHeroBetweenABlockCharacterAndAWallIsSqueezed) {
  // The wall begins at dot 192 and the hero covers 160..191, so it has no room to give way. The
  // pusher's right edge starts at 131 and closes the gap by 2 dots a sub-step.
  auto w = test::WorldFromRows({"......#...", "......#...", "##########"}, 1);
  Character& pusher = AddBlockChara(*w, 100, 32, kFlyStop);
  Character& hero = AddHero(*w, 160, 32);
  HeroDeath death;
  for (int i = 0; i < 200 && !death; ++i) {
    death = SubStep(*w, [&] { pusher.moveX = 2; });
  }
  ASSERT_TRUE(death);
  EXPECT_TRUE(death.squeezed);
  EXPECT_TRUE(hero.pushedLeft);
  EXPECT_TRUE(hero.pushedRight);
}

TEST(BlockCharacters, AStoppingFlyerStopsAtABlockCharacter) {
  auto w = test::WorldFromRows({"..........", "..........", "##########"}, 1);
  Character& wall = AddBlockChara(*w, 200, 0, kFlyStop);
  AddHero(*w, 0, 32);
  auto flyer = std::make_unique<Character>(CharaAt(64, 0, false, kFlyStop));
  Character& f = w->AddCharacter(std::move(flyer));
  for (int i = 0; i < 60; ++i) {
    SubStep(*w, [&] { f.moveX = 3; });
  }
  // In steps of 3 the right edge goes from 95 to 197 and would next be at 200. It ends at 199, so
  // the last step is shortened to fit and not dropped.
  EXPECT_DOUBLE_EQ(f.right, wall.left - 1);
  EXPECT_TRUE(f.pushedRight);
}

TEST(BlockCharacters, AWalkerBlockedByABlockCharacterFromTheSideDoesNotPassThrough) {
  auto w = test::WorldFromRows({"..........", "..........", "##########"}, 1);
  Character& wall = AddBlockChara(*w, 200, 32, kFlyStop);
  AddHero(*w, 0, 32);
  auto walker = std::make_unique<Character>(CharaAt(64, 32));
  Character& c = w->AddCharacter(std::move(walker));
  for (int i = 0; i < 80; ++i) {
    SubStep(*w, [&] { c.moveX = 3; });
  }
  // Eighty steps of 3 dots would carry the walker well past the obstacle. The check asks only that
  // it stays in front, not for an exact resting place.
  EXPECT_LT(c.right, wall.left);
  EXPECT_TRUE(c.flows.status.sideContact);
}

}  // namespace
}  // namespace play
