// "ターゲットの設定": every kind of target, the filters of the searches, the
// search ranges and what happens when nothing is found.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/flow_enums.h"
#include "play/command_fixture.h"

namespace play::test {
namespace {

using Params = std::vector<std::pair<size_t, int32_t>>;

// The entries of `more` are (parameter index, value) pairs written after slot and kind, so an
// index of 0 or 1 there would override them. As the rows below use them: 2 is the faction, 3 all
// factions, 4 the range, 5 leaves out the commander, 6 and 7 leave out invincibility 1 and 2, 8
// block characters, 9 and 10 ask for a character ID, 11 to 14 test a character variable, and 15
// keeps the old target when nothing is found.
flow::cFlowCmd SetTargetCmd(int32_t slot, int32_t kind, const Params& more = {}) {
  flow::cFlowCmd cmd = Command(flow::kCmdSetTarget, {{0, slot}, {1, kind}});
  for (const auto& [i, v] : more) cmd.param[i] = v;
  return cmd;
}

// A small stage around the commanding character `self` (faction 1) at
// (0, 0); the distances are those of the box centres from its centre.
struct Scene {
  // Members are initialised in the order of declaration, so the world must stay first: the
  // references below it are bound to characters it places.
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  Character& hero = fw.Place(300, 0, 0, true);
  Character& near = fw.Place(96, 96, 2);    // distance 192
  Character& mid = fw.Place(200, 0, 2);     // distance 200
  Character& away = fw.Place(700, 0, 2);    // off screen, distance 700
  Character& own = fw.Place(64, 0, 1);      // faction 1, distance 64
  Character& Slot(int i) { return *self.flows.targets[static_cast<size_t>(i)]; }
  // Gives the raw pointer, so that an empty slot can be compared with nullptr.
  Character* Held(int i) { return self.flows.targets[static_cast<size_t>(i)]; }
};

TEST(SetTarget, KindsThatNameOneCharacter) {
  struct Row {
    const char* name;
    int32_t kind;
    const char* expected;  // "hero", "self", "parent", "child", "held", "none"
  };
  const Row rows[] = {
      {"hero 1", 0, "hero"},       {"itself", 1, "self"},          {"its parent", 4, "parent"},
      {"its last child", 5, "child"}, {"target 3's content", 9, "held"}, {"target 4, empty", 10, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh scene for each row, because the counts of holders below would otherwise carry over
    // from the row before.
    Scene s;
    Character& parent = s.fw.Place(500, 0, 3);
    // The family links are stored as ids, not as pointers.
    s.self.flows.summon.parent = parent.id;
    Character& child = s.fw.Child(s.self, 10, 10);
    s.self.flows.summon.lastChild = child.id;
    // Slots count from 0 but the row names from 1: slot 2 is "target 3", which kind 9 reads, and
    // slot 3, "target 4", stays empty for kind 10.
    s.fw.runtime->SetTarget(s.self, 2, &s.mid);
    // No row expects `away`, so a command that left slot 0 alone would fail in all of them, the
    // "none" row included.
    s.fw.runtime->SetTarget(s.self, 0, &s.away);  // replaced whatever is found
    s.fw.Run(s.self, SetTargetCmd(0, row.kind));
    const std::string e = row.expected;
    Character* expected = e == "hero" ? &s.hero : e == "self" ? &s.self : e == "parent" ? &parent
                        : e == "child" ? &child : e == "held" ? &s.mid : nullptr;
    EXPECT_EQ(s.Held(0), expected);
    // Holders are counted per slot, not per character: `mid` sits in slot 2 and then also in slot
    // 0 of the same commander, which makes 2.
    if (expected != nullptr) {
      // The target knows who holds it, so that the slot empties when it goes.
      EXPECT_EQ(expected->flows.holders.size(), expected == &s.mid ? 2u : 1u);
    }
  }
}

TEST(SetTarget, AParentOrChildThatHasGoneLeavesTheSlotEmpty) {
  Scene s;
  Character& child = s.fw.Child(s.self, 10, 10);
  s.self.flows.summon.lastChild = child.id;
  // Only the flag changes; lastChild still names the child, so the lookup itself has to turn down
  // a removed character.
  child.removed = true;
  s.fw.Run(s.self, SetTargetCmd(1, 5));
  EXPECT_EQ(s.Held(1), nullptr);
}

TEST(SetTarget, TheNearestByTheSumOfTheDistancesOfTheCentres) {
  struct Row {
    const char* name;
    Params params;
    const char* expected;
  };
  // Without filters `near` wins faction 2 with 96 + 96 = 192 against 200 + 0 for `mid`. Over all
  // factions the commander itself is at distance 0, and once it is left out `own` follows at 64.
  // Leaving out block characters drops both `near` and `mid`, so `away` at 700 remains.
  const Row rows[] = {
      {"faction 2", {{2, 2}}, "near"},
      {"all factions, itself included", {{3, 1}}, "self"},
      {"all factions, not itself", {{3, 1}, {5, 1}}, "own"},
      {"visible only, nothing visible in faction 3", {{2, 3}, {4, 2}}, "none"},
      {"not invincibility 1", {{2, 2}, {6, 1}}, "mid"},
      {"not invincibility 2", {{2, 2}, {7, 1}}, "near"},
      {"not a block character", {{2, 2}, {8, 1}}, "away"},
      {"character ID 7", {{2, 2}, {9, 1}, {10, 7}}, "away"},
      {"character variable 2 at least 5", {{2, 2}, {11, 1}, {12, 2}, {13, 5}, {14, flow::kCompareAtLeast}}, "mid"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Scene s;
    // These traits are set in all rows, and only the row's parameters make them count: the first
    // row still finds `near` although it is invincible and a block character. Its invincibility is
    // 1, so the filter on 2 lets it pass as well.
    s.near.flows.status.invincibility = 1;
    s.near.blockChara = true;
    s.mid.blockChara = true;
    s.away.flows.status.charaId = 7;
    s.mid.flows.charVars[2] = 5;
    s.near.flows.charVars[2] = 4;
    s.fw.Run(s.self, SetTargetCmd(1, 2, row.params));
    const std::string e = row.expected;
    Character* expected = e == "near" ? &s.near : e == "mid" ? &s.mid : e == "away" ? &s.away
                        : e == "self" ? &s.self : e == "own" ? &s.own : nullptr;
    EXPECT_EQ(s.Held(1), expected);
  }
}

TEST(SetTarget, TheSearchRanges) {
  struct Row {
    const char* name;
    int32_t range;
    bool nearOnScreen;
    const char* expected;
  };
  const Row rows[] = {
      {"visible first: the visible one though farther", 0, true, "mid"},
      {"visible first: none visible, the nearest of the rest", 0, false, "near"},
      {"everywhere", 1, true, "near"},
      {"visible only", 2, false, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& self = fw.Place(700, 0, 1);  // off screen, to the right
    Character& near = fw.Place(800, 0, 2);  // off screen, distance 100
    // Both places are 300 from the commander, at 700 − 400 or 1000 − 700, so the rows differ only
    // in whether `mid` is visible. `near` is always closer, at 100.
    Character& mid = fw.Place(row.nearOnScreen ? 400 : 1000, 0, 2);
    fw.Run(self, SetTargetCmd(0, 2, {{2, 2}, {4, row.range}}));
    const std::string e = row.expected;
    Character* expected = e == "near" ? &near : e == "mid" ? &mid : nullptr;
    EXPECT_EQ(self.flows.targets[0], expected);
  }
}

TEST(SetTarget, ATieGoesToTheFirstFound) {
  CommandWorld fw;
  Character& self = fw.Place(200, 0, 1);
  Character& first = fw.Place(100, 0, 2);
  fw.Place(300, 0, 2);
  // Both candidates are 100 away, so a later one has to be strictly nearer to replace the one
  // already found.
  fw.Run(self, SetTargetCmd(0, 2, {{2, 2}}));
  EXPECT_EQ(self.flows.targets[0], &first);
}

TEST(SetTarget, ByCharacterIdTakesTheFirstInFactionOrder) {
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  Character& inFaction0 = fw.Place(600, 0, 0);
  Character& inFaction2 = fw.Place(50, 0, 2);
  inFaction0.flows.status.charaId = 4;
  inFaction2.flows.status.charaId = 4;
  // The one in faction 0 is 600 away and the other only 50: distance plays no part in this kind.
  fw.Run(self, SetTargetCmd(0, 3, {{3, 1}, {9, 1}, {10, 4}}));
  EXPECT_EQ(self.flows.targets[0], &inFaction0);
  fw.Run(self, SetTargetCmd(0, 3, {{2, 2}, {9, 1}, {10, 4}}));
  EXPECT_EQ(self.flows.targets[0], &inFaction2);
}

TEST(SetTarget, TheLatestChildThatPasses) {
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  Character& older = fw.Child(self, 100, 0);
  Character& newer = fw.Child(self, 200, 0);
  // It is placed last and shares the faction, so a search by age and faction alone would pick it.
  fw.Place(300, 0, 1);  // not a child
  fw.Run(self, SetTargetCmd(0, 6, {{2, 1}}));
  EXPECT_EQ(self.flows.targets[0], &newer);
  newer.flows.status.invincibility = 2;
  fw.Run(self, SetTargetCmd(0, 6, {{2, 1}, {7, 1}}));
  EXPECT_EQ(self.flows.targets[0], &older);
  // Now the newer child fails the invincibility filter and the older one is dead, so the slot that
  // held the older is emptied.
  older.dead = true;
  fw.Run(self, SetTargetCmd(0, 6, {{2, 1}, {7, 1}}));
  EXPECT_EQ(self.flows.targets[0], nullptr);
}

TEST(SetTarget, NothingFoundEmptiesTheSlotOrKeepsIt) {
  for (const int32_t keep : {0, 1}) {
    SCOPED_TRACE(keep);
    Scene s;
    s.fw.runtime->SetTarget(s.self, 3, &s.hero);
    s.fw.Run(s.self, SetTargetCmd(3, 2, {{2, 5}, {15, keep}}));  // faction 5 is empty
    EXPECT_EQ(s.Held(3), keep ? &s.hero : nullptr);
    // The list of holders has to follow the slot: emptying it also takes the commander off the
    // hero's list, while keeping it leaves that one entry.
    EXPECT_EQ(s.hero.flows.holders.size(), keep ? 1u : 0u);
  }
}

}  // namespace
}  // namespace play::test
