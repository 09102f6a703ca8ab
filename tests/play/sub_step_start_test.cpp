// The start of a sub-step: which characters start acting (alone or with
// their activation group), the lifetimes, the boxes kept for the contacts
// and the list of block characters.

#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "play/sub_step_start.h"

namespace play {
namespace {

using test::CharaAt;

// The camera shows stage dots 0..639 x 0..479 of a stage 40 blocks wide.
std::unique_ptr<test::World> ViewedWorld() {
  auto w = test::WorldFromRows(test::OpenRows(40, 15));
  w->scrollX.position = kMapMargin * kBlockDots;
  w->scrollY.position = kMapMargin * kBlockDots;
  return w;
}

Character& AddHero(GameWorld& w) {
  w.heroes.push_back(std::make_unique<Character>(CharaAt(0, 0, true)));
  return *w.heroes.back();
}

// A character that has not started acting yet, at stage dot x (the view
// ends at 640), in activation group `group` (-1 none), living `lifetime`
// sub-steps.
Character& AddWaiting(GameWorld& w, double x, int16_t group, int32_t lifetime = 5) {
  auto c = std::make_unique<Character>(CharaAt(x, 64));
  c->activated = false;
  c->def.activationGroupOn = group >= 0;
  c->def.activationGroup = group >= 0 ? group : 0;
  c->lifetime = lifetime;
  return w.AddCharacter(std::move(c));
}

TEST(SubStepStart, AGroupStartsWhenAnyOfItsCharactersComesIntoViewEarlierOrLaterInTheList) {
  auto w = ViewedWorld();
  AddHero(*w);
  Character& beforeIt = AddWaiting(*w, 900, 5);
  Character& otherGroup = AddWaiting(*w, 900, 6);
  Character& seen = AddWaiting(*w, 100, 5);
  Character& afterIt = AddWaiting(*w, 1000, 5);
  Character& alone = AddWaiting(*w, 1000, -1);
  // Its appearance conditions do not hold (no test answers them): it starts
  // with its group but does not take part.
  Character& absent = AddWaiting(*w, 1000, 5);
  absent.def.appearConditions.emplace_back();

  StartSubStep(*w);

  EXPECT_TRUE(seen.Active());
  EXPECT_TRUE(beforeIt.Active());
  EXPECT_TRUE(afterIt.Active());
  EXPECT_FALSE(otherGroup.activated);
  EXPECT_FALSE(alone.activated);
  EXPECT_TRUE(absent.activated);
  EXPECT_FALSE(absent.Active());
  // The lifetime runs from the sub-step in which the character takes part.
  EXPECT_EQ(seen.lifetime, 4);
  EXPECT_EQ(beforeIt.lifetime, 4);
  EXPECT_EQ(afterIt.lifetime, 4);
  EXPECT_EQ(otherGroup.lifetime, 5);
  EXPECT_EQ(alone.lifetime, 5);
  EXPECT_EQ(absent.lifetime, 5);
  EXPECT_EQ(w->subStepEvents[5], 1);
  EXPECT_EQ(w->subStepEvents[6], 0);

  // The group's flag lasts one sub-step: the others stay waiting.
  StartSubStep(*w);
  EXPECT_EQ(w->subStepEvents[5], 0);
  EXPECT_FALSE(otherGroup.activated);
  EXPECT_EQ(seen.lifetime, 3);
}

TEST(SubStepStart, LifetimesRunOutOnlyWhileHeroOneLives) {
  struct Row {
    const char* name;
    bool hero;
    bool heroDead;
    bool removed;
  };
  const Row rows[] = {
      {"hero 1 alive", true, false, true},
      {"hero 1 dead", true, true, false},
      {"no hero", false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto w = ViewedWorld();
    if (row.hero) AddHero(*w).dead = row.heroDead;
    Character& c = AddWaiting(*w, 100, -1, 1);
    StartSubStep(*w);
    StartSubStep(*w);
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(c.removed, row.removed);
  }
}

TEST(SubStepStart, TheBlockCharactersAreListedInOrderAndEveryBoxIsKeptForTheContacts) {
  auto w = ViewedWorld();
  Character& hero = AddHero(*w);
  hero.facing = 1;
  Character* made[4];
  for (int i = 0; i < 4; ++i) {
    made[i] = &w->AddCharacter(std::make_unique<Character>(CharaAt(32.0 * i, 64)));
    made[i]->blockChara = i != 1;
    made[i]->invincibleCount = 2;
  }
  w->blockCharacters.push_back(made[1]);  // left from an earlier sub-step

  StartSubStep(*w);

  EXPECT_EQ(w->blockCharacters, (std::vector<Character*>{made[0], made[2], made[3]}));
  for (Character* c : made) {
    EXPECT_DOUBLE_EQ(c->prevBox.left, c->left);
    EXPECT_DOUBLE_EQ(c->prevBox.bottom, c->bottom);
    EXPECT_EQ(c->invincibleCount, 1);
  }
  EXPECT_DOUBLE_EQ(hero.prevBox.right, hero.right);
  EXPECT_EQ(hero.lastFacing, 1);
}

}  // namespace
}  // namespace play
