// Items in a running stage: placing them, their lifetime, hero 1 taking
// them by their pick rule, the effect of an item, and their trace entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/flow_fixture.h"
#include "play/items/item_list.h"
#include "play/items/item_taking.h"
#include "play/placement.h"
#include "play/play_fixture.h"
#include "play/simulation.h"
#include "play/state_trace.h"
#include "play/status_fixture.h"

namespace play {
namespace {

using test::NoFlows;

// Row 3 is solid, so a hero placed in row 2 stands on the floor. The 20 columns leave room for the
// farthest column these tests use, 15.
const std::vector<std::string> kFloor = {
    "....................",
    "....................",
    "....................",
    "####################",
};

// Keeps the numbers in the order they were played. The tests read its size as a count of takings,
// since each taking plays one sound.
struct Sounds : SoundOut {
  std::vector<int> played;
  void PlaySound(int number) override { played.push_back(number); }
};

// The flow side stood in for, counting what the items ask of it.
struct ItemFlows : NoFlows {
  // Counts hits, not takings: the sum grows by one for a call with kTriggerHitItem and by nothing
  // for other triggers, and the call then goes on to NoFlows.
  int hitItemFired = 0;
  int commandListsRun = 0;
  void FireTrigger(Character& c, int trigger, Character* other, int selector) override {
    hitItemFired += trigger == flow::kTriggerHitItem;
    NoFlows::FireTrigger(c, trigger, other, selector);
  }
  // The answer is passed through from NoFlows, so counting does not change how the pick-up goes
  // on.
  int RunItemCommands(Character& c, std::vector<flow::cFlowCmd>& cmds) override {
    ++commandListsRun;
    return NoFlows::RunItemCommands(c, cmds);
  }
};

// The picture is non-zero because an item without one has no effect when taken. Sound 5 is the
// item's own number; what reaches SoundOut is compared through test::DatabaseSound. Assigning the
// result to a plain ItemData drops the placement and keeps the definition.
defs::Placed<defs::ItemData> PlacedItem(int16_t column, int16_t row, int8_t pickRule, int16_t sound = 5) {
  defs::Placed<defs::ItemData> item;
  item.column = column;
  item.row = row;
  item.graphic = 3;
  item.pickRule = pickRule;
  item.takeSound = sound;
  return item;
}

// Hero 1 of the world, placed at block (column, row) with the stage's boxes.
Character& AddHero(GameWorld& world, int16_t column, int16_t row) {
  // The world takes over the hero, so the local pointer is empty after the move and the returned
  // reference has to come from the world's list.
  auto hero = MakeCharacter(world, test::PlacedHero(column, row));
  PlaceAtBlock(*hero, column, row, 0, 0);
  world.heroes.push_back(std::move(hero));
  return *world.heroes.back();
}

// Plays each pattern one letter per sub-step. With every touch, "TTT.TT" gives 2 takings: the
// first T takes, the next two are the same touch, the dot re-arms the item and the following T
// takes again.
TEST(Items, EachPickRuleTakesTheItemAsOftenAsItSays) {
  // Per sub-step: whether hero 1 stands on the item (block 5) or away (block 12).
  struct Row {
    const char* name;
    int8_t rule;
    bool hidden;
    std::string touches;  // 'T' touching, '.' away
    int taken;
    bool remains;
  };
  const Row rows[] = {
      {"once is taken on the first touch and goes", kPickOnce, false, "TT.T", 1, false},
      {"every touch waits for the hero to leave", kPickEveryTouch, false, "TTT.TT", 2, true},
      {"every touch: leaving twice takes it three times", kPickEveryTouch, false, "T.T.T", 3, true},
      {"never is not taken and fires nothing", kPickNever, false, "TT", 0, true},
      {"a hidden item is not taken", kPickOnce, true, "TT", 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::World world(test::StageFromRows(kFloor));
    Sounds sounds;
    world.sound = &sounds;
    ItemFlows flows;
    Character& hero = AddHero(world, 5, 2);
    defs::Placed<defs::ItemData> def = PlacedItem(5, 2, row.rule);
    def.hidden = row.hidden;
    PlaceItem(world, def, def.column, def.row);
    for (char touch : row.touches) {
      // Block 12 lies seven blocks from the item, well clear of its box. Moving the hero directly
      // makes each letter exact, with no walking or falling in between.
      PlaceAtBlock(hero, touch == 'T' ? 5 : 12, 2, 0, 0);
      // 0 means the stage goes on; a command list that ends the stage would make the answer
      // non-zero.
      EXPECT_EQ(PickUpItems(world, flows, hero), 0);
      // Runs after every pick-up, so in "TT.T" the item is gone before the later touches and
      // cannot be taken twice.
      RemoveEndedItems(world);
    }
    // The item has no commands of its own, yet its list is still handed to the flow side once per
    // taking, so both counts must agree.
    EXPECT_EQ(static_cast<int>(sounds.played.size()), row.taken);
    EXPECT_EQ(flows.commandListsRun, row.taken);
    EXPECT_EQ(world.items.size(), row.remains ? 1u : 0u);
    // For "TTT.TT" that is five hits against two takings.
    if (row.rule == kPickEveryTouch) {
      // The hit fires on every sub-step of touching, taken or not.
      EXPECT_EQ(flows.hitItemFired, static_cast<int>(std::count(row.touches.begin(), row.touches.end(), 'T')));
    }
    if (row.rule == kPickNever || row.hidden) {
      EXPECT_EQ(flows.hitItemFired, 0);
    }
  }
}

// The same item in the same place is tried twice, and the active flag is the one thing that
// changes between the two calls.
TEST(Items, AnItemThatDoesNotAppearIsNotTaken) {
  test::World world(test::StageFromRows(kFloor));
  Sounds sounds;
  world.sound = &sounds;
  ItemFlows flows;
  Character& hero = AddHero(world, 5, 2);
  Item& item = PlaceItem(world, PlacedItem(5, 2, kPickOnce), 5, 2);
  item.active = false;
  EXPECT_EQ(PickUpItems(world, flows, hero), 0);
  EXPECT_TRUE(sounds.played.empty());
  world.items[0].active = true;
  EXPECT_EQ(PickUpItems(world, flows, hero), 0);
  EXPECT_EQ(sounds.played, std::vector<int>{test::DatabaseSound(5)});
}

// A warp of one block to the right, in the item numbering of commands.
flow::cFlowCmd WarpRight() {
  // Item lists number their commands kItemTypeOffset below the kCmd constants, so the type is
  // shifted down. The distance is in half blocks: 2 makes 32 dots, which the tests check as the
  // hero's move. Direction 3 is right.
  flow::cFlowCmd warp = test::MoveCmd(flow::kCmdWarp, 50);
  warp.listKind = 1;
  warp.type = flow::kCmdWarp - flow::kItemTypeOffset;
  warp.move->mode = 0;
  warp.move->dir = 3;
  warp.move->distance = 2;
  return warp;
}

// Uses the real flow runtime, so the warp shows by the hero's position whether the commands ran.
// The first three rows must leave no sound, no picture and no move.
TEST(Items, TheEffectShowsPlaysAndRunsTheCommandsOnTheHeroUnlessThereIsNothingToDo) {
  struct Row {
    const char* name;
    bool definition;
    int16_t graphic;
    int8_t pickRule;
    int8_t showOnTake;
    int32_t heroHp;
    int result;
    bool runs;
  };
  const Row rows[] = {
      {"no definition", false, 3, kPickOnce, 1, 10, 0, false},
      {"no picture", true, 0, kPickOnce, 1, 10, 0, false},
      {"cannot be taken", true, 3, kPickNever, 1, 10, 0, false},
      {"taken, shown", true, 3, kPickOnce, 1, 10, 0, true},
      {"taken every touch, not shown", true, 3, kPickEveryTouch, 0, 10, 0, true},
      {"the hero has no HP left after it", true, 3, kPickOnce, 1, 0, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::FlowWorld fw({"..........", "..........", "##########"});
    Sounds sounds;
    fw.world.sound = &sounds;
    Character& hero = fw.Add(64, 32, true, kFlyThrough, 1);
    // The warp does not touch HP, so a hero starting at 0 still has 0 afterwards. That row expects
    // answer 2, but also the sound, the picture and the move.
    hero.hp = row.heroHp;
    defs::ItemData item = PlacedItem(0, 0, row.pickRule, 7);
    item.graphic = row.graphic;
    item.showOnTake = row.showOnTake;
    item.commands = {WarpRight()};
    const double start = hero.left;
    // A missing definition is passed as a null pointer and answers 0, like an item that has
    // nothing to do.
    EXPECT_EQ(RunItemEffect(fw.world, *fw.runtime, row.definition ? &item : nullptr, hero), row.result);
    EXPECT_EQ(sounds.played, row.runs ? std::vector<int>{test::DatabaseSound(7)} : std::vector<int>{});
    // The item's own picture, above the hero that took it.
    const bool shown = row.runs && row.showOnTake;
    // Has to stop the test on a mismatch, because the first display is read right after it.
    ASSERT_EQ(fw.world.textDisplays.size(), shown ? 1u : 0u);
    if (shown) {
      const TextDisplay& d = fw.world.textDisplays.displays()[0];
      EXPECT_EQ(d.kind, TextDisplayKind::Picture);
      EXPECT_EQ(d.graphic, item.graphic);
      EXPECT_EQ(d.graphicSource, item.graphicSource);
      EXPECT_EQ(d.characterId, hero.id);
      EXPECT_EQ(d.framesLeft, 30);
    }
    // No frame is played between the two positions, so the commands have to finish inside the
    // call.
    EXPECT_DOUBLE_EQ(hero.left - start, row.runs ? 32 : 0);
  }
}

// The effect comes from the palette entry itself; no item is placed in the world.
TEST(Items, AnItemHeldByABlockTakesEffectFromTheStagePalette) {
  test::FlowWorld fw({"..........", "..........", "##########"});
  Sounds sounds;
  fw.world.sound = &sounds;
  Character& hero = fw.Add(64, 32, true, kFlyThrough, 1);
  defs::ItemData entry = PlacedItem(0, 0, kPickOnce, 4);
  entry.commands = {WarpRight()};
  fw.world.stage.itemPalette.push_back(entry);
  BlockItemEffects effects(fw.world, *fw.runtime);
  const double start = hero.left;
  // The last argument picks the entry: 2 reaches the one just added, and 3 lies past the end.
  EXPECT_EQ(effects.RunItemEffect(hero, 2, 2), 0);
  EXPECT_EQ(sounds.played, std::vector<int>{test::DatabaseSound(4)});
  EXPECT_DOUBLE_EQ(hero.left - start, 32);
  // An entry past the palette's end does nothing.
  EXPECT_EQ(effects.RunItemEffect(hero, 2, 3), 0);
  EXPECT_EQ(sounds.played.size(), 1u);
}

// Places serials 0, 1 and 2. The first runs out, the second has the largest lifetime and is not
// counted down, and the third does not appear.
TEST(Items, LifetimeCountsDownOnlyWhileTheItemAppearsAndTheLongestNeverEnds) {
  test::World world(test::StageFromRows(kFloor));
  PlaceItem(world, PlacedItem(1, 1, kPickOnce), 1, 1).lifetime = 2;
  PlaceItem(world, PlacedItem(2, 1, kPickOnce), 2, 1).lifetime = 2147483647;
  // A lifetime of 0 would end an item that appears; this one has to stay with its 0 unchanged.
  Item& waiting = PlaceItem(world, PlacedItem(3, 1, kPickOnce), 3, 1);
  waiting.lifetime = 0;
  waiting.active = false;
  // Three rounds are one more than the first item's lifetime of 2.
  for (int i = 0; i < 3; ++i) {
    CountItemLifetimes(world);
    RemoveEndedItems(world);
  }
  ASSERT_EQ(world.items.size(), 2u);
  // Serials stay with their items: after serial 0 goes, the list starts at 1 instead of being
  // renumbered.
  EXPECT_EQ(world.items[0].serial, 1);
  EXPECT_EQ(world.items[0].lifetime, 2147483647);
  EXPECT_EQ(world.items[1].serial, 2);
  EXPECT_EQ(world.items[1].lifetime, 0);
}

// The item at column 5 is 15 columns left of the screen's edge at column 20. A margin of 0 removes
// it, while a margin of 20 moves the limit out to column 0 and keeps it.
TEST(Items, ItemsBeyondASwitchedOnSideOfTheirDeletionAreaGo) {
  // The camera shows stage columns 20..39; items at columns 5, 25 and 55.
  struct Row {
    const char* name;
    bool leftOn, rightOn;
    int32_t leftMargin;
    std::vector<int32_t> remaining;  // serials
  };
  const Row rows[] = {
      {"area off", false, false, 0, {0, 1, 2}},
      {"left side at the screen", true, false, 0, {1, 2}},
      {"left side 20 blocks out", true, false, 20, {0, 1, 2}},
      {"both sides", true, true, 0, {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    defs::StageData stage = test::StageFromRows(test::OpenRows(60, 20));
    stage.deleteAreaItems.leftOn = row.leftOn;
    stage.deleteAreaItems.rightOn = row.rightOn;
    stage.deleteAreaItems.left = row.leftMargin;
    test::World world(stage);
    // Positions count from the map's edge, 10 blocks outside the stage, so stage column 20 is at
    // (20 + 10) * 32 = 960 dots.
    world.scrollX.position = (20 + 10) * 32;
    world.scrollY.position = (2 + 10) * 32;
    for (int16_t column : {5, 25, 55}) PlaceItem(world, PlacedItem(column, 5, kPickOnce), column, 5);
    // Marking comes first, because the removal after it drops what has been marked.
    MarkItemsOutsideArea(world);
    RemoveEndedItems(world);
    std::vector<int32_t> remaining;
    for (const Item& item : world.items) remaining.push_back(item.serial);
    EXPECT_EQ(remaining, row.remaining);
  }
}

defs::StageData StageWithItems() {
  defs::StageData stage = test::StageFromRows(kFloor);
  stage.charas.push_back(test::PlacedHero(2, 2));
  defs::Placed<defs::CharaData> carrier;
  carrier.control = 1;
  carrier.graphic = 2;
  carrier.column = 10;
  carrier.row = 2;
  // An index into stage.items counted from 0, so it means the second item pushed below. Changing
  // the order of those items changes which one is carried.
  carrier.heldItem = 1;
  stage.charas.push_back(carrier);
  stage.items.push_back(PlacedItem(2, 2, kPickOnce));  // where hero 1 stands
  stage.items.push_back(PlacedItem(15, 2, kPickOnce));  // carried
  defs::Placed<defs::ItemData> everyTouch = PlacedItem(8, 1, kPickEveryTouch);
  everyTouch.offsetX = 5;
  everyTouch.z = 2;
  stage.items.push_back(everyTouch);
  return stage;
}

// Serials count the items placed, not their index in the stage: the carried item is skipped, so
// stage item 2 becomes serial 1. Its left edge is (8 + 10) * 32 + 5 = 581.
TEST(Items, SetStagePlacesTheItemsNoCharacterCarriesAndGivesTheCarriedOneToItsCharacter) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(StageWithItems(), 1);
  ASSERT_EQ(world.items.size(), 2u);
  EXPECT_EQ(world.items[0].serial, 0);
  EXPECT_DOUBLE_EQ(world.items[0].left, (2 + 10) * 32);
  EXPECT_EQ(world.items[1].serial, 1);
  EXPECT_DOUBLE_EQ(world.items[1].left, (8 + 10) * 32 + 5);
  EXPECT_EQ(world.items[1].pickRule, kPickEveryTouch);
  EXPECT_EQ(world.items[1].layer, 2);
  ASSERT_EQ(world.charas.size(), 1u);
  EXPECT_EQ(world.charas[0]->heldItem, 1);
  // -1 stands for carrying nothing, since 0 is a valid item index.
  EXPECT_EQ(world.heroes[0]->heldItem, -1);
  // Set up again, the items start over.
  sim.SetStage(StageWithItems(), 1);
  EXPECT_EQ(world.items.size(), 2u);
  EXPECT_EQ(world.items[0].serial, 0);
}

TEST(Items, HeroOneTakesTheItemItStandsOnAndTheTraceListsWhatIsLeft) {
  GameWorld world;
  Sounds sounds;
  world.sound = &sounds;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(StageWithItems(), 1);
  const std::string before = StateJsonBody(world, sim);
  // Serial 0 is matched field by field and serial 1 just by its start. The 384 is (2 + 10) * 32 on
  // both axes, and the lifetime is the one that does not run down.
  EXPECT_NE(before.find("\"items\":[{\"serial\":0,\"left\":384,\"top\":384,\"width\":32,\"height\":32,"
                        "\"active\":1,\"hidden\":0,\"pickRule\":0,\"lifetime\":2147483647,\"layer\":6},"
                        "{\"serial\":1,"),
            std::string::npos)
      << before;
  // No key is needed: the hero starts on the first item's block, and the other item is six columns
  // away.
  sim.PlayFrame({});
  ASSERT_EQ(world.items.size(), 1u);
  EXPECT_EQ(world.items[0].serial, 1);
  EXPECT_EQ(sounds.played, std::vector<int>{test::DatabaseSound(5)});
  const std::string after = StateJsonBody(world, sim);
  EXPECT_NE(after.find("\"items\":[{\"serial\":1,"), std::string::npos) << after;
}

TEST(Items, AnItemWhoseCommandsEndTheStageEndsTheFrameAtOnce) {
  // The command list's answer stood in for: the stage was cleared.
  struct ClearingFlows : NoFlows {
    // A non-zero answer from the command list ends the stage; 1 has to come out of PlayFrame as
    // FrameEnd::Cleared.
    int RunItemCommands(Character&, std::vector<flow::cFlowCmd>&) override { return 1; }
  };
  GameWorld world;
  ClearingFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(StageWithItems(), 1);
  EXPECT_EQ(sim.PlayFrame({}), FrameEnd::Cleared);
  // The item is taken in the first sub-step, and a count of 1 shows that no further sub-step ran.
  EXPECT_EQ(world.counters.subStepCounter, 1);
  // Taken once: it is gone although the stage ended with it.
  EXPECT_EQ(world.items.size(), 1u);
}

}  // namespace
}  // namespace play
