// The summons in a running flow: blocks set, cleared and toggled in the
// map, characters brought to life as the summoner's children, items with
// their lifetime; definitions from the common or the stage palette, and
// nothing for an index past the palette.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "defs/common_palette.h"
#include "play/flow_fixture.h"
#include "play/shots/formation.h"
#include "play/simulation.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;

const std::vector<std::string> kOpen = test::OpenRows(12, 5);

// The summoner's 32 x 32 box sits on stage cell (3, 2), map cell (13, 12).
constexpr int32_t kColumn = 13;
constexpr int32_t kRow = 12;

struct SummonWorld : FlowWorld {
  SummonWorld() : FlowWorld(kOpen) {}

  Character& Summoner(int32_t facing = 0) { return Add(96, 64, false, kFlyThrough, facing); }

  // Runs `cmd` once on `c` in a flow of its own.
  void RunOnce(Character& c, flow::cFlowCmd cmd) {
    Install(c, {Flow({std::move(cmd)}, flow::kTriggerDamaged)});
    runtime->FireTrigger(c, flow::kTriggerDamaged, nullptr, 0);
    world.counters.subStepIndex = 1;
    runtime->StepFlows(c, false);
  }

  const defs::BlockData* BlockAt(int32_t column, int32_t row) {
    return world.map.Cell(world.map.IndexOf(column, row)).block;
  }
};

// A summon of `count` objects, all placed on the summoner's centre ("爆発"),
// of entry `index` of the stage palette.
flow::cFlowCmd SummonCmd(int type, int16_t index, int8_t count = 1) {
  flow::cFlowCmd c = Cmd(type, 0);
  c.shot = std::make_unique<flow::cEdShot>();
  c.shot->formation = kFormationBurst;
  c.shot->count = count;
  c.shot->palette = 1;
  c.shot->summonIndex = index;
  return c;
}

TEST(SummonBlock, SetsClearsOrTogglesTheCellUnderEachBlock) {
  struct Row {
    const char* name;
    int8_t blockMode;
    bool occupied;  // another block is in the cell before
    bool summoned;  // the summoned block is in the cell after
    bool empty;     // the cell is empty after
  };
  const Row rows[] = {
      {"set into an empty cell", 0, false, true, false},
      {"set over another block", 0, true, true, false},
      {"clear a block", 1, true, false, true},
      {"clear an empty cell", 1, false, false, true},
      {"toggle an empty cell", 2, false, true, false},
      {"toggle a block", 2, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SummonWorld w;
    w.world.stage.blockPalette.resize(3);
    w.world.stage.blockPalette[1].kind = kSolid;
    w.world.stage.blockPalette[1].graphic = 7;
    w.world.stage.blockPalette[2].kind = kDeadly;
    Character& c = w.Summoner();
    // Two blocks to the right of the summoner.
    if (row.occupied) w.world.map.SetBlock(kColumn + 2, kRow, w.world.stage.blockPalette[2]);
    flow::cFlowCmd cmd = SummonCmd(flow::kCmdSummonBlock, 1);
    cmd.shot->offsetX = 64;
    cmd.shot->blockMode = row.blockMode;
    w.RunOnce(c, std::move(cmd));
    const defs::BlockData* block = w.BlockAt(kColumn + 2, kRow);
    EXPECT_EQ(block == &w.world.stage.blockPalette[1], row.summoned);
    EXPECT_EQ(block == nullptr, row.empty);
    BlockCell& cell = w.world.map.Cell(w.world.map.IndexOf(kColumn + 2, kRow));
    EXPECT_EQ(w.world.map.KindFor(cell, 0), row.summoned ? kSolid : row.empty ? kPassable : kDeadly);
    EXPECT_EQ(w.BlockAt(kColumn, kRow), nullptr);  // the summoner's own cell is left alone
  }
}

TEST(SummonBlock, NothingPastThePaletteOrOffTheStage) {
  struct Row {
    const char* name;
    int8_t palette;
    int16_t index;
    int16_t offsetX;
    bool placed;
  };
  const Row rows[] = {
      {"the stage palette", 1, 1, 0, true},
      {"the common palette", 0, 1, 0, true},
      {"an index past the palette", 1, 2, 0, false},
      {"a negative index", 1, -1, 0, false},
      {"a palette number that is neither", 4, 1, 0, false},
      {"into the map's margin", 1, 1, -32000, false},
  };
  defs::CommonPalette& common = defs::GameCommonPalette();
  const defs::CommonPalette saved = common;
  common.blocks.resize(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SummonWorld w;
    Character& c = w.Summoner();
    flow::cFlowCmd cmd = SummonCmd(flow::kCmdSummonBlock, row.index);
    cmd.shot->palette = row.palette;
    cmd.shot->offsetX = row.offsetX;
    w.RunOnce(c, std::move(cmd));
    const defs::BlockData* expected = row.palette == 0 ? &common.blocks[1] : &w.world.stage.blockPalette[1];
    EXPECT_EQ(w.BlockAt(kColumn, kRow), row.placed ? expected : nullptr);
  }
  common = saved;
}

TEST(SummonChara, ChildrenTakeTheFacingFactionScoreAndLifetimeTheCommandGives) {
  struct Row {
    const char* name;
    int32_t summonerFacing;
    int8_t summonReverse;
    int8_t summonFaction;
    int8_t noScore;
    int8_t rangeLimited;
    int32_t facing;
    int32_t faction;
    int32_t score;
    int32_t lifetime;
  };
  const Row rows[] = {
      {"its facing, the definition's faction", 1, 0, 0, 0, 0, 1, 4, 50, kEndlessLifetime},
      {"reversed, the summoner's faction, no score", 1, 1, 1, 1, 0, 0, 3, 0, kEndlessLifetime},
      {"the given faction, 5 tenths to live", 0, 0, 2, 0, 1, 0, 6, 50, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SummonWorld w;
    w.world.stage.charaPalette.resize(2);
    defs::CharaData& def = w.world.stage.charaPalette[1];
    def.faction = 4;
    def.score = 50;
    def.copies = 1;  // two characters per summoned object
    def.offsetXStep = 40;
    flow::cFlowCmd timed = Cmd(flow::kCmdWait, 0);
    timed.timePerClone = 1;  // a tenth per clone value
    def.flows = {Flow({std::move(timed)})};
    Character& c = w.Summoner(row.summonerFacing);
    c.faction = 3;
    flow::cFlowCmd cmd = SummonCmd(flow::kCmdSummonChara, 1, 2);
    flow::cEdShot& s = *cmd.shot;
    s.summonReverse = row.summonReverse;
    s.summonFaction = row.summonFaction;
    s.faction = 6;
    s.noScore = row.noScore;
    s.rangeLimited = row.rangeLimited;
    s.range = 5;
    s.isAttack = 1;
    s.attackIndex = 3;
    w.RunOnce(c, std::move(cmd));
    ASSERT_EQ(w.world.charas.size(), 5u);  // the summoner and 2 × 2 children
    for (int32_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const Character& child = *w.world.charas[static_cast<size_t>(k + 1)];
      EXPECT_EQ(child.facing, row.facing);
      EXPECT_EQ(child.flows.status.startFacing, row.facing);
      EXPECT_EQ(child.faction, row.faction);
      EXPECT_EQ(child.flows.status.score, row.score);
      EXPECT_EQ(child.lifetime, row.lifetime);
      EXPECT_EQ(child.flows.summon.parent, c.id);
      EXPECT_TRUE(child.flows.summon.isAttack);
      EXPECT_EQ(child.flows.summon.attackIndex, 3);
      EXPECT_EQ(child.flows.clone, k);
      EXPECT_EQ(child.heldItem, -1);
      // Its own flows, whose run times follow its clone value.
      ASSERT_EQ(child.flows.states.size(), 1u);
      EXPECT_EQ(child.flows.states[0]->cmds[0].duration, k * 6);
      const auto& list = w.world.factionLists[static_cast<size_t>(row.faction)];
      EXPECT_NE(std::find(list.begin(), list.end(), &child), list.end());
    }
    // The copy of each object stands 40 dots further on.
    EXPECT_EQ(w.world.charas[2]->left - w.world.charas[1]->left, 40);
    EXPECT_EQ(c.flows.summon.lastChild, w.world.charas[4]->id);
  }
}

TEST(SummonChara, NothingForAnUnusableDefinitionOrAnIndexPastThePalette) {
  struct Row {
    const char* name;
    int16_t index;
    int8_t usable;
    size_t children;
  };
  const Row rows[] = {
      {"usable", 1, 1, 1},
      {"not usable", 1, 0, 0},
      {"past the palette", 2, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SummonWorld w;
    w.world.stage.charaPalette.resize(2);
    w.world.stage.charaPalette[1].reservedFlag = row.usable;
    Character& c = w.Summoner();
    w.RunOnce(c, SummonCmd(flow::kCmdSummonChara, row.index));
    EXPECT_EQ(w.world.charas.size() - 1, row.children);
    EXPECT_EQ(c.flows.summon.lastChild, row.children ? w.world.charas.back()->id : 0);
  }
}

TEST(SummonItem, ItemsAtTheFormationWithTheirLifetime) {
  struct Row {
    const char* name;
    int16_t index;
    int8_t rangeLimited;
    size_t items;
    int32_t lifetime;
  };
  const Row rows[] = {
      {"for good", 1, 0, 3, kEndlessLifetime},
      {"4 tenths to live", 1, 1, 3, 24},
      {"past the palette", 2, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SummonWorld w;
    w.world.stage.itemPalette.resize(2);
    w.world.stage.itemPalette[1].offsetX = 3;
    Character& c = w.Summoner();
    flow::cFlowCmd cmd = SummonCmd(flow::kCmdSummonItem, row.index, 3);
    cmd.shot->rangeLimited = row.rangeLimited;
    cmd.shot->range = 4;
    w.RunOnce(c, std::move(cmd));
    ASSERT_EQ(w.world.items.size(), row.items);
    for (size_t i = 0; i < w.world.items.size(); ++i) {
      SCOPED_TRACE(i);
      const Item& item = w.world.items[i];
      EXPECT_EQ(item.serial, static_cast<int32_t>(i));
      // On the summoner's cell, moved by the definition's offset.
      EXPECT_EQ(item.left, c.left + 3);
      EXPECT_EQ(item.top, c.top);
      EXPECT_EQ(item.lifetime, row.lifetime);
    }
  }
}

TEST(SummonChara, ChildrenSummonedWhileTheStagePlaysJoinTheCharacterList) {
  // A character that summons a child on every frame, in a stage played
  // frame by frame: the character list grows while it is being walked.
  defs::StageData stage = test::StageFromRows({"....................", "....................",
                                               "....................", "####################"});
  stage.charas.push_back(test::PlacedHero(2, 2));
  defs::Placed<defs::CharaData> summoner;
  summoner.control = 1;
  summoner.graphic = 2;
  summoner.column = 6;
  summoner.row = 2;
  summoner.activationRange = 3;  // acts at once
  summoner.flows = {Flow({SummonCmd(flow::kCmdSummonChara, 1)})};
  stage.charas.push_back(summoner);
  stage.charaPalette.resize(2);
  GameWorld world;
  FlowRuntime runtime(world);
  Simulation sim(world, runtime);
  sim.SetStage(stage, 1);
  const int32_t summonerId = world.charas[0]->id;
  for (int frame = 0; frame < 40; ++frame) sim.PlayFrame({});
  ASSERT_EQ(world.charas.size(), 41u);
  for (size_t i = 1; i < world.charas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(world.charas[i]->flows.summon.parent, summonerId);
  }
}

}  // namespace
}  // namespace play
