// The contacts of a crowd: who is hit, and in which order, does not depend on
// where the characters stand along the stage, and a character that a death
// moves into an attack is found in the same pass.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "flow/flow_enums.h"
#include "play/status/attacks.h"
#include "play/status/overlap_index.h"
#include "play/status_fixture.h"

namespace play {
namespace {

using test::Firing;
using test::RecordingFlows;
using test::StatusWorld;

// Lists the characters for which the trigger fired, in the order of firing. Repeats are kept, so a
// character hit twice would appear twice and fail the comparison.
std::vector<int32_t> PartnersHitBy(const RecordingFlows& flows, int trigger) {
  std::vector<int32_t> ids;
  for (const Firing& f : flows.fired) {
    if (f.trigger == trigger) ids.push_back(f.chara);
  }
  return ids;
}

// Shots of `owner`'s faction, enough that the contacts look up the
// characters near each shot rather than test them all, stacked on the owner.
void AddIdleShots(StatusWorld& w, const Character& owner) {
  // ShotAt takes a position that does not count the map's margin, while the owner's does, so the
  // margin is taken off to land on the owner.
  for (size_t i = 0; i < OverlapIndex::kFewAskers; ++i)
    w.ShotAt(owner.left - kMapMargin * kBlockDots, owner.top - kMapMargin * kBlockDots, owner.faction, owner, 0);
}

// Characters of faction 0 in the lower right corner, enough that the
// contacts look up the characters near each of them.
void AddIdleCrowd(StatusWorld& w) {
  // The loop runs to the index's own threshold, so the tests keep reaching the lookup if that
  // constant is changed.
  for (size_t i = 0; i < OverlapIndex::kFewAskers; ++i) w.Chara(150, 90, 0);
}

// Hits go by faction number first and by place in the list second. With factions 2, 1, 1 the
// second and third characters are hit before the first. Each row runs once with a single shot and
// once with many, because the two ways of finding contacts must give the same order.
TEST(AttackOrder, ShotsHitFactionByFactionInTheOrderOfTheListsWhereverTheCharactersStand) {
  // Three characters in one heap under one long shot; the list order and the
  // order along the stage differ.
  struct Row {
    // The left edges never decide the order; rows that differ only in them expect the same hits.
    double lefts[3];
    int32_t factions[3];
    int hitOrder[3];  // the characters by their placing
  };
  const Row rows[] = {
      {{0, 20, 40}, {1, 1, 1}, {0, 1, 2}}, {{40, 20, 0}, {1, 1, 1}, {0, 1, 2}}, {{20, 40, 0}, {1, 1, 1}, {0, 1, 2}},
      {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}},   {{0, 20, 40}, {2, 1, 1}, {1, 2, 0}}, {{40, 20, 0}, {3, 2, 1}, {2, 1, 0}},
  };
  for (const Row& row : rows) {
    for (const bool manyShots : {false, true}) {
      SCOPED_TRACE(testing::Message() << (manyShots ? "many shots" : "one shot"));
      SCOPED_TRACE(testing::Message() << "lefts " << row.lefts[0] << ", " << row.lefts[1] << ", " << row.lefts[2]
                                      << " factions " << row.factions[0] << ", " << row.factions[1] << ", "
                                      << row.factions[2]);
      StatusWorld w;
      Character& owner = w.Chara(200, 80, 0);
      std::vector<int32_t> placed;
      for (int i = 0; i < 3; ++i) placed.push_back(w.Chara(row.lefts[i], 0, row.factions[i]).id);
      Shot& shot = w.ShotAt(0, 8, 0, owner, 0);
      // Without piercing, the shot could not be relied on to go on to all three characters.
      shot.pierceChars = true;
      shot.width = 80;
      // The contact box is kept apart from the width, so it has to be refreshed before the shot
      // covers the whole heap.
      shot.RefreshBox();
      if (manyShots) AddIdleShots(w, owner);
      ResolveAttacks(*w.world, w.flows);
      std::vector<int32_t> expected;
      for (int i : row.hitOrder) expected.push_back(placed[static_cast<size_t>(i)]);
      EXPECT_EQ(PartnersHitBy(w.flows, flow::kTriggerHitShot), expected);
    }
  }
}

// The character to the right was added first, so its contact comes first although the other stands
// further left. Each contact fires twice, for the hero and then for the partner.
TEST(AttackOrder, BodiesTouchInTheOrderOfTheCharacterListWhereverTheyStand) {
  StatusWorld w;
  Character& hero = w.Hero(24, 0);
  const Character& right = w.Chara(40, 0, 1);
  const Character& left = w.Chara(0, 0, 1);
  const Character& far = w.Chara(280, 0, 1);
  AddIdleCrowd(w);
  ResolveAttacks(*w.world, w.flows);
  std::vector<Firing> expected = {{hero.id, flow::kTriggerHitChara, right.id},
                                  {right.id, flow::kTriggerHitChara, hero.id},
                                  {hero.id, flow::kTriggerHitChara, left.id},
                                  {left.id, flow::kTriggerHitChara, hero.id}};
  EXPECT_EQ(w.flows.fired, expected);
  EXPECT_EQ(w.flows.Count(far.id, flow::kTriggerHitChara), 0);
}

// A death pass that carries another character to a place.
struct CarryingDeathFlows : RecordingFlows {
  int32_t dying = 0;
  Character* carried = nullptr;
  double x = 0;
  double y = 0;
  // The move happens before the recording and only in the death pass of the chosen character, so
  // it falls in the middle of ResolveAttacks. The parameter hides the member of the same name,
  // hence this->dying. The carried pointer is not owned and must be set before the pass, since it
  // is used without a check.
  bool StepFlows(Character& c, bool dying) override {
    if (dying && c.id == this->dying) {
      carried->left = x;
      carried->top = y;
      // Contacts are tested against the box, so new coordinates alone would leave the character
      // where it was.
      carried->RefreshBox();
    }
    return RecordingFlows::StepFlows(c, dying);
  }
};

// The carried character starts far from both shots and is put on the second one when the first
// kills the victim. Places looked up before the death are then out of date, and the hit must still
// be found, exactly once, whether the character comes before or after the victim in the list.
TEST(AttackOrder, ACharacterThatADeathCarriesIntoAShotIsHitInTheSamePass) {
  struct Row {
    const char* name;
    bool carriedListedFirst;
  };
  for (const Row row : {Row{"listed before the one that dies", true}, Row{"listed after it", false}}) {
    SCOPED_TRACE(row.name);
    StatusWorld w;
    CarryingDeathFlows flows;
    Character& owner = w.Chara(280, 90, 0);
    Character* carried = row.carriedListedFirst ? &w.Chara(280, 0, 1) : nullptr;
    Character& victim = w.Chara(0, 0, 1, 1);
    if (!carried) carried = &w.Chara(280, 0, 1);
    w.ShotAt(4, 4, 0, owner, 5);                        // kills the victim
    // Power 0 lets the carried character live through the hit.
    w.ShotAt(100, 100, 0, owner, 0).pierceChars = true;  // where the carried one lands
    flows.dying = victim.id;
    flows.carried = carried;
    // Index 1 is the piercing shot, as the second one added; the idle shots come after it and do
    // not shift it.
    flows.x = w.world->shots[1]->left;
    flows.y = w.world->shots[1]->top;
    AddIdleShots(w, owner);
    AddIdleCrowd(w);
    ResolveAttacks(*w.world, flows);
    EXPECT_TRUE(victim.dead);
    EXPECT_EQ(flows.Count(carried->id, flow::kTriggerHitShot), 1);
  }
}

// The same rule for bodies: the hero's tackle kills the victim, whose death pass puts the carried
// character 4 dots from the hero's left edge. It must be touched once and take the tackle's damage
// in that same pass.
TEST(AttackOrder, ACharacterThatADeathCarriesIntoABodyTouchesItInTheSamePass) {
  StatusWorld w;
  CarryingDeathFlows flows;
  Character& hero = w.Hero(0, 0);
  hero.flows.status.tacklePower = 5;
  Character& victim = w.Chara(10, 0, 1, 1);
  Character& carried = w.Chara(250, 60, 1);
  flows.dying = victim.id;
  flows.carried = &carried;
  flows.x = hero.left + 4;
  flows.y = hero.top;
  // Brings in enough characters for the contacts to use the index, which then has to notice the
  // move.
  AddIdleCrowd(w);
  ResolveAttacks(*w.world, flows);
  EXPECT_TRUE(victim.dead);
  EXPECT_EQ(flows.Count(carried.id, flow::kTriggerHitChara), 1);
  EXPECT_EQ(carried.hp, 5);
}

// Compares the index with a plain BoxesOverlap test of every box, so both a missed box and one too
// many fail. Edges count as part of a box: one starting at 100 meets a query ending at 100, while
// one starting at 132 misses a query at 131.
TEST(OverlapIndex, TheCandidatesAreExactlyTheOverlappingBoxesInListOrder) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    Rect box;
  };
  const Row rows[] = {
      {"far left", {-5000, 0, -4968, 31}},
      {"sharing an edge dot", {100, 0, 131, 31}},
      {"a wide one", {-100000, 40, 100000, 41}},
      {"right edge left of the left edge", {150, 10, 90, 20}},
      {"endless to the right", {60, 0, kInf, 5}},
      {"an edge that is not a number", {kNaN, 0, 200, 31}},
      {"just beyond", {132, 0, 160, 31}},
      {"below", {100, 32, 131, 63}},
      {"huge coordinates", {1e15, 0, 1e15 + 64, 31}},
  };
  // The queries are a normal box, a single dot, one that covers nearly everything, and a dot on
  // the far edge of the huge box. Whole numbers near 1e15 are still exact in a double, so that
  // edge is met precisely.
  const Rect asked[] = {
      {68, 0, 100, 31}, {131, 31, 131, 31}, {-1e300, -1e300, 1e300, 1e300}, {1e15 + 64, 0, 1e15 + 64, 0}};
  std::vector<Character> characters(std::size(rows));
  std::vector<Character*> list;
  for (size_t i = 0; i < characters.size(); ++i) {
    characters[i].bodyBox = rows[i].box;
    list.push_back(&characters[i]);
  }
  // With and without the endless box (it makes the index answer everyone).
  for (const bool withEndless : {true, false}) {
    // Index 4 is the endless row of the table above and must follow it if rows are added or
    // reordered. While it is present the index answers everyone, so only the second round
    // exercises the narrowing for ordinary boxes.
    if (!withEndless) characters[4].bodyBox = {60, 0, 61, 5};
    OverlapIndex index;
    index.Build(OverlapIndex::Lists(&list, 1), &Character::bodyBox, 100);
    for (const Rect& r : asked) {
      SCOPED_TRACE(testing::Message() << "asked " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                      << (withEndless ? " with" : " without") << " the endless box");
      std::vector<OverlapIndex::Place> near;
      index.Candidates(r, near);
      EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
      for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        // A place is the number of the list and the index within it; there is one list here, so
        // the first part is 0.
        const bool answered =
            std::find(near.begin(), near.end(), OverlapIndex::Place{0, static_cast<int32_t>(i)}) != near.end();
        EXPECT_EQ(answered, BoxesOverlap(characters[i].bodyBox, r));
      }
    }
  }
}

// The third box is built at 200 and then moved onto the first. MarkDoubtful reports that boxes may
// have moved, and Refresh brings the index up to date.
TEST(OverlapIndex, ABoxMovedAfterTheBuildIsFoundOnceTheIndexIsRefreshed) {
  std::vector<Character> characters(3);
  std::vector<Character*> list;
  for (size_t i = 0; i < characters.size(); ++i) {
    characters[i].bodyBox = {i * 100.0, 0, i * 100.0 + 31, 31};
    list.push_back(&characters[i]);
  }
  const OverlapIndex::Lists lists(&list, 1);
  OverlapIndex index;
  index.Build(lists, &Character::bodyBox, 100);
  characters[2].bodyBox = {0, 0, 31, 31};
  index.MarkDoubtful();
  index.Refresh(lists, &Character::bodyBox);
  std::vector<OverlapIndex::Place> near;
  index.Candidates({10, 10, 12, 12}, near);
  // The moved character is still answered as place 2, its index in the list, although it now
  // stands at the far left.
  EXPECT_NE(std::find(near.begin(), near.end(), OverlapIndex::Place{0, 2}), near.end());
}

}  // namespace
}  // namespace play
