// "消滅": a faction's characters or shots, on screen or everywhere, and the
// commanding character's offspring with their shots.

#include <gtest/gtest.h>

#include <vector>

#include "flow/flow_enums.h"
#include "play/command_fixture.h"

namespace play::test {
namespace {

// `what` selects the victims: 0 a faction's characters, 1 a faction's shots, 2 the commander's
// descendants, 3 its own shots, 4 both of these and the descendants' shots, 5 the descendants and
// their shots. `everywhere` of 0 limits the command to the screen.
flow::cFlowCmd VanishCmd(int32_t what, int32_t faction, int32_t everywhere) {
  return Command(flow::kCmdVanish, {{0, what}, {1, faction}, {2, everywhere}});
}

TEST(Vanish, AFactionsCharactersOnScreenOrEverywhere) {
  for (const int32_t everywhere : {0, 1}) {
    SCOPED_TRACE(everywhere);
    CommandWorld fw;
    Character& self = fw.Place(0, 0, 1);
    Character& hero = fw.Place(100, 0, 2, true);
    Character& seen = fw.Place(200, 0, 2);
    Character& outside = fw.Place(800, 0, 2);
    // It stands on the screen and in the right faction, so only its inactive state can spare it.
    Character& waiting = fw.Place(300, 0, 2);
    waiting.appearing = false;  // its appearance conditions do not hold
    Character& otherFaction = fw.Place(400, 0, 3);
    fw.Run(self, VanishCmd(0, 2, everywhere));
    EXPECT_EQ(hero.hp, 0);  // heroes are killed
    EXPECT_FALSE(hero.removed);
    EXPECT_TRUE(seen.removed);
    EXPECT_EQ(outside.removed, everywhere == 1);
    EXPECT_FALSE(waiting.removed);
    EXPECT_FALSE(otherFaction.removed);
    EXPECT_FALSE(self.removed);
    // The hero counts although it is killed and not removed: the hero and `seen` make 2, and
    // `outside` makes 3 when the command reaches everywhere.
    EXPECT_EQ(fw.world.counters.commandKills, everywhere == 1 ? 3 : 2);
  }
}

TEST(Vanish, ItsOwnFactionTakesItTooWithoutNotingIt) {
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  fw.Run(self, VanishCmd(0, 1, 1));
  EXPECT_TRUE(self.removed);
  EXPECT_EQ(fw.world.counters.commandKills, 0);
}

TEST(Vanish, ShotsOnScreenLeaveTheShotsOutside) {
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  Character& enemy = fw.Place(100, 0, 2);
  Shot& inside = fw.ShotOf(enemy, 300, 100);
  Shot& outside = fw.ShotOf(enemy, 900, 100);
  // On the screen like `inside`, but its owner is in faction 1: a shot goes by its owner's
  // faction.
  Shot& mine = fw.ShotOf(self, 300, 200);
  fw.Run(self, VanishCmd(1, 2, 0));
  EXPECT_TRUE(inside.removed);
  EXPECT_FALSE(outside.removed);
  EXPECT_FALSE(mine.removed);
  // Marked only: the stage takes them out after going through its shots.
  EXPECT_EQ(fw.world.shots.size(), 3u);
  // `inside` refers to a shot that this call takes out, so its flag has to be read before.
  fw.world.RemoveEndedShots();
  EXPECT_EQ(fw.world.shots.size(), 2u);
  EXPECT_FALSE(enemy.removed);
}

// self → child → grandchild → great-grandchild, each with one shot, and a
// stranger with a shot.
struct Family {
  // The order of the members matters: the world comes first, and each parent is placed before the
  // child that is made from it.
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  Character& child = fw.Child(self, 100, 0);
  Character& grandchild = fw.Child(child, 200, 0);
  Character& greatGrandchild = fw.Child(grandchild, 300, 0);
  // The stranger shares the commander's faction, so only descent sets it apart from the family.
  Character& stranger = fw.Place(400, 0, 1);
  Shot& selfShot = fw.ShotOf(self, 50, 100);
  Shot& childShot = fw.ShotOf(child, 150, 100);
  Shot& grandchildShot = fw.ShotOf(grandchild, 250, 100);
  Shot& greatGrandchildShot = fw.ShotOf(greatGrandchild, 350, 100);
  Shot& strangerShot = fw.ShotOf(stranger, 450, 100);
};

TEST(Vanish, TheOffspringAndTheirShots) {
  struct Row {
    const char* name;
    int32_t what;
    bool descendants;
    bool ownShots;
    bool descendantShots;
  };
  const Row rows[] = {
      {"the characters below it", 2, true, false, false},
      {"its own shots", 3, false, true, false},
      {"its shots, the characters below it and theirs", 4, true, true, true},
      {"the characters below it and their shots", 5, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Family f;
    // The faction passed is 0 although the commander is in faction 1: these kinds go by descent
    // and ownership.
    f.fw.Run(f.self, VanishCmd(row.what, 0, 1));
    EXPECT_FALSE(f.self.removed);
    for (Character* c : {&f.child, &f.grandchild, &f.greatGrandchild}) EXPECT_EQ(c->removed, row.descendants);
    EXPECT_FALSE(f.stranger.removed);
    EXPECT_EQ(f.selfShot.removed, row.ownShots);
    for (Shot* s : {&f.childShot, &f.grandchildShot, &f.greatGrandchildShot}) EXPECT_EQ(s->removed, row.descendantShots);
    EXPECT_FALSE(f.strangerShot.removed);
    // Only characters are counted. The third row also takes four shots, and the count is still 3.
    EXPECT_EQ(f.fw.world.counters.commandKills, row.descendants ? 3 : 0);
  }
}

TEST(Vanish, AnInactiveDescendantStaysButItsChildrenGo) {
  Family f;
  // An inactive character is passed over but not treated as the end of the line; the search still
  // goes on to its children.
  f.child.appearing = false;
  f.fw.Run(f.self, VanishCmd(2, 0, 1));
  EXPECT_FALSE(f.child.removed);
  EXPECT_TRUE(f.grandchild.removed);
  EXPECT_TRUE(f.greatGrandchild.removed);
}

TEST(Vanish, OnScreenOnlyKeepsTheOffspringOutside) {
  Family f;
  // 300 + 600 puts it past the 640 dots of the screen, while its parent at 200 stays visible.
  f.greatGrandchild.SetLeft(f.greatGrandchild.left + 600);  // now at 900
  f.fw.Run(f.self, VanishCmd(2, 0, 0));
  EXPECT_TRUE(f.child.removed);
  EXPECT_TRUE(f.grandchild.removed);
  EXPECT_FALSE(f.greatGrandchild.removed);
}

TEST(Vanish, AFamilyDeeperThanAThousandGenerationsEndsAtTheThousandth) {
  CommandWorld fw;
  Character& self = fw.Place(0, 0, 1);
  std::vector<Character*> line;
  const Character* parent = &self;
  for (int i = 0; i < 1001; ++i) {
    line.push_back(&fw.Child(*parent, 10, 10));
    parent = line.back();
  }
  fw.Run(self, VanishCmd(2, 0, 1));
  // Index 0 is the first generation, so index 999 is the thousandth and the last one reached;
  // index 1000 lies just beyond the limit.
  EXPECT_TRUE(line[999]->removed);
  EXPECT_FALSE(line[1000]->removed);
  EXPECT_EQ(fw.world.counters.commandKills, 1000);
}

}  // namespace
}  // namespace play::test
