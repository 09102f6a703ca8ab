// "ステージクリア" (what it leaves for the next stage and that the stage
// ends), "ゲームウエイト", "アイテムの取得" and the death event of a
// character on hero 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"
#include "play/commands/stage_commands.h"
#include "play/flow_fixture.h"
#include "play/simulation.h"
#include "play/status/death.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;

const std::vector<std::string> kOpen = test::OpenRows(20, 4);

// Pads the parameters with zeros to nine, so that a row may list just the leading ones. As the
// tests below use them: 0 is the kind of clear, 1 a stage number, 2 switches on the map cell in 3
// and 4, and 5 switches on the next start, with its cell in 6 and 7 and its facing in 8.
flow::cFlowCmd StageClear(std::vector<int32_t> params, std::string text = {}) {
  flow::cFlowCmd c = Cmd(flow::kCmdStageClear);
  params.resize(9, 0);
  c.param = std::move(params);
  c.text = std::move(text);
  return c;
}

// Runs one command on hero 1 from a flow, in one sub-step.
void RunOnHero(FlowWorld& fw, Character& hero, flow::cFlowCmd cmd) {
  // Despite the parameter's name this works for any character of the world; the game wait and item
  // tests pass one that is not a hero. Install leaves the flow on the character, which is why a
  // later test finds one flow state there.
  fw.Install(hero, {Flow({std::move(cmd)})});
  fw.FlowsOnly(hero);
}

// Collects the error texts for as long as the object lives and removes the handler at the end. The
// handler holds this object's address, so it must stay where it was made and has to exist before
// the command runs. The texts are copied, as the view may not outlast the call.
struct ErrorBoxes {
  std::vector<std::string> shown;
  ErrorBoxes() {
    platform::SetErrorBoxHandler([this](std::string_view text) { shown.emplace_back(text); });
  }
  ~ErrorBoxes() { platform::SetErrorBoxHandler(nullptr); }
};

TEST(StageClear, LeavesTheNextPartForTheFrontEnd) {
  struct Row {
    const char* name;
    std::vector<int32_t> params;
    std::string text;
    int32_t part;
    std::string file;
    bool message;
  };
  // With stage 3 as the current one, the next is 3 + 1 = 4, or the given 7. A path leaves the
  // number at 3 and stores the text with a dot appended. World clear gives 0 and ignores its 7.
  // The "old." set beforehand must be gone in every row, so a file name left from an earlier clear
  // cannot be taken for the next stage.
  const Row rows[] = {
      {"next stage", {kNextStage}, "", 4, "", false},
      {"by number", {kPartByNumber, 7}, "", 7, "", false},
      {"by path", {kPartByPath}, "stage\\b", 3, "stage\\b.", false},
      {"by an empty path", {kPartByPath}, "", 3, "", true},
      {"world clear", {kWorldClear, 7}, "", 0, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ErrorBoxes boxes;
    FlowWorld fw(kOpen);
    StageProgress progress;
    progress.partNumber = 3;
    progress.nextPartFile = "old.";
    fw.world.progress = &progress;
    Character& hero = fw.Add(100, 60, true, kFlyThrough);
    RunOnHero(fw, hero, StageClear(row.params, row.text));
    // Holds for the empty path too: the error box is shown, but the stage is still cleared.
    EXPECT_EQ(fw.world.counters.stageResult, 1);
    EXPECT_EQ(progress.nextPartNumber, row.part);
    EXPECT_EQ(progress.nextPartFile, row.file);
    EXPECT_EQ(progress.partNumber, 3) << "the front end moves on to the next part";
    if (row.message) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0],
                platform::Sjis("ステージファイル  が不正です。\nステージファイルとして認識できません。"));
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
  }
}

TEST(StageClear, TheWorldMapCellAndTheNextStart) {
  struct Row {
    const char* name;
    std::vector<int32_t> params;
    int32_t heroFacing;
    int32_t mapWidth, mapHeight;
    int32_t mapX, mapY, mapFacing;
    int32_t startOn, startX, startY, startFacing;
  };
  // A chosen cell is clamped to the map: (20, -3) on a map of 10 by 5 becomes (9, 0). With a size
  // of 0 there is nothing to clamp to and (20, 30) is stored as it is. Choosing a cell also resets
  // mapFacing from 3 to 0. Values whose switch is off are ignored, as in the first row, and facing
  // 2 takes over the hero's own.
  const Row rows[] = {
      {"nothing chosen", {0, 0, 0, 5, 5, 0, 4, 4, 1}, 1, 10, 10, 2, 3, 3, 0, 8, 9, 1},
      {"a cell inside the map", {0, 0, 1, 5, 6}, 0, 10, 10, 5, 6, 0, 0, 8, 9, 1},
      {"a cell beyond the map", {0, 0, 1, 20, -3}, 0, 10, 5, 9, 0, 0, 0, 8, 9, 1},
      {"no map known yet", {0, 0, 1, 20, 30}, 0, 0, 0, 20, 30, 0, 0, 8, 9, 1},
      {"start facing left", {0, 0, 0, 0, 0, 1, 4, 2, 0}, 1, 10, 10, 2, 3, 3, 1, 4, 2, 0},
      {"start facing right", {0, 0, 0, 0, 0, 1, 4, 2, 1}, 0, 10, 10, 2, 3, 3, 1, 4, 2, 1},
      {"start facing as the hero does", {0, 0, 0, 0, 0, 1, 6, 1, 2}, 1, 10, 10, 2, 3, 3, 1, 6, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    StageProgress progress;
    progress.mapWidth = row.mapWidth;
    progress.mapHeight = row.mapHeight;
    // These starting values differ from what the rows ask for, so a field that the command should
    // leave alone can be told from one it has written.
    progress.mapX = 2;
    progress.mapY = 3;
    progress.mapFacing = 3;
    progress.nextStartOn = 1;
    progress.nextStartX = 8;
    progress.nextStartY = 9;
    progress.nextStartFacing = 1;
    fw.world.progress = &progress;
    Character& hero = fw.Add(100, 60, true, kFlyThrough, row.heroFacing);
    RunOnHero(fw, hero, StageClear(row.params));
    EXPECT_EQ(progress.mapX, row.mapX);
    EXPECT_EQ(progress.mapY, row.mapY);
    EXPECT_EQ(progress.mapFacing, row.mapFacing);
    EXPECT_EQ(progress.nextStartOn, row.startOn);
    EXPECT_EQ(progress.nextStartX, row.startX);
    EXPECT_EQ(progress.nextStartY, row.startY);
    EXPECT_EQ(progress.nextStartFacing, row.startFacing);
  }
}

defs::StageData HeroStage(std::vector<flow::cFlow> heroFlows) {
  defs::StageData stage = test::StageFromRows({
      "....................",
      "....................",
      "....................",
      "####################",
  });
  defs::Placed<defs::CharaData> hero = test::PlacedHero(2, 1);
  hero.flows = std::move(heroFlows);
  stage.charas.push_back(hero);
  return stage;
}

TEST(StageClear, EndsTheStageAsClearedAndTheNextStageStartsWhereItSaid) {
  StageProgress progress;
  GameWorld world;
  world.progress = &progress;
  // The flow runtime works on the same world as the simulation and is handed to it as its source
  // of flows. world.progress is set before either runs, because the clear command writes the next
  // start there and the following SetStage reads it.
  FlowRuntime runtime(world);
  Simulation sim(world, runtime);
  // The wait of 1 puts the clear after the first frame, which is therefore still Running. The loop
  // then allows ten frames for the clear to be reached.
  sim.SetStage(HeroStage({Flow({Cmd(flow::kCmdWait, 1), StageClear({kNextStage, 0, 0, 0, 0, 1, 6, 1, 1})})}), 1);
  EXPECT_EQ(sim.PlayFrame({}), FrameEnd::Running);
  FrameEnd end = FrameEnd::Running;
  for (int frame = 0; frame < 10 && end == FrameEnd::Running; ++frame) end = sim.PlayFrame({});
  EXPECT_EQ(end, FrameEnd::Cleared);
  EXPECT_EQ(progress.nextPartNumber, 2);

  sim.SetStage(HeroStage({}), 1);
  const Character& hero = *world.Hero1();
  // The stage places the hero in column 2, but the start left by the clear wins: column 6 gives (6
  // + 10) × 32 + 8 = 520.
  EXPECT_DOUBLE_EQ(hero.left, (6 + 10) * 32 + 8);
  EXPECT_DOUBLE_EQ(hero.bottom, (1 + 10) * 32 + 31);
  EXPECT_EQ(hero.facing, 1);
}

// Both ways of asking for a hold go into the same list, so a test sees how many frames were asked
// for but not which call was used. Nothing is really held: both calls return at once.
struct RecordingHolder : GameHolder {
  std::vector<int32_t> holds;
  void HoldForFrames(int32_t frames) override { holds.push_back(frames); }
  bool HoldGame(int32_t, int32_t, bool, int32_t frameCount) override {
    holds.push_back(frameCount);
    return false;
  }
};

TEST(GameWait, HoldsTheGameForSixFramesATenth) {
  FlowWorld fw(kOpen);
  RecordingHolder holder;
  Character& c = fw.Add(100, 60, false, kFlyThrough);
  flow::cFlowCmd wait = Cmd(flow::kCmdGameWait);
  wait.param = {5};
  RunOnHero(fw, c, wait);
  // The holder is attached only now, so the first run went without this one and could leave no
  // entry in it. The single 30 (5 tenths × 6 frames) therefore comes from the second run, made
  // after the frame flags have been reset.
  fw.world.holder = &holder;
  fw.runtime->ResetFrameFlags(c);
  fw.FlowsOnly(c);
  EXPECT_EQ(holder.holds, std::vector<int32_t>{30});
}

// An item of the stage's palette whose commands clear the stage or add a
// flow of ID 9.
defs::ItemData ItemWith(std::vector<flow::cFlowCmd> commands) {
  defs::ItemData item;
  item.graphic = 1;
  item.commands = std::move(commands);
  return item;
}

// Item commands store their type relative to kItemTypeOffset, with listKind 1 marking the item
// list. Subtracting here lets the tests name the ordinary flow constants; the difference has to
// fit into 8 bits.
flow::cFlowCmd ItemCmd(int flowType, std::vector<int32_t> params) {
  flow::cFlowCmd c;
  c.listKind = 1;
  c.type = static_cast<int8_t>(flowType - flow::kItemTypeOffset);
  c.param = std::move(params);
  return c;
}

// The added flow has no trigger and a wait of 10, since the tests look only at whether the hero
// has a flow state afterwards, not at what the flow does.
flow::cFlowCmd AddFlowNine() {
  flow::cFlowCmd c = ItemCmd(flow::kCmdFlowControl, {0, 0});
  flow::cFlow f = Flow({Cmd(flow::kCmdWait, 10)}, flow::kTriggerNone);
  f.flowId = 9;
  c.flows.push_back(f);
  return c;
}

TEST(TakeItem, RunsTheItemsCommandsOnHeroOneAndTakesTheirResult) {
  struct Row {
    const char* name;
    int32_t table;
    int32_t index;
    int32_t result;
    bool heroGotFlow;
  };
  // List 1 is the stage's palette, which has three entries here: index 2 clears the stage, and
  // index 5 falls back to entry 0. List 2 does not exist, so nothing is run, yet the result is
  // still written as 0.
  const Row rows[] = {
      {"an entry that adds a flow", 1, 1, 0, true},
      {"an entry that clears the stage", 1, 2, 1, false},
      {"an index past the list takes entry 0", 1, 5, 0, true},
      {"no list", 2, 1, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    fw.world.stage.itemPalette = {ItemWith({AddFlowNine()}), ItemWith({AddFlowNine()}),
                                  ItemWith({ItemCmd(flow::kCmdStageClear, std::vector<int32_t>(9, 0))})};
    Character& hero = fw.Add(100, 60, true, kFlyThrough);
    Character& c = fw.Add(300, 60, false, kFlyThrough);
    // Starts at a value that none of the rows expects, so that a result of 0 proves it was written
    // and not just left alone.
    fw.world.counters.stageResult = 2;
    flow::cFlowCmd take = Cmd(flow::kCmdTakeItem);
    take.param = {row.table, row.index};
    RunOnHero(fw, c, take);
    EXPECT_EQ(fw.world.counters.stageResult, row.result);
    EXPECT_EQ(!hero.flows.states.empty(), row.heroGotFlow);
    EXPECT_EQ(c.flows.states.size(), 1u) << "the commanding character is not the one that takes it";
  }
}

TEST(DeathEvent, ACharactersCarriedItemTakesEffectOnHeroOne) {
  struct Row {
    const char* name;
    int32_t heldItem;
    bool heroGotFlow;
    bool stageEnds;
  };
  const Row rows[] = {
      {"an item that gives the hero a flow", 0, true, false},
      {"an item that clears the stage", 1, false, true},
      {"no item", -1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    defs::Placed<defs::ItemData> gives;
    // A placed item is an item with a position added. Assigning through the base fills in the
    // item's part and leaves the placement at its defaults, which do not matter for an item
    // carried by a character. heldItem is the index into this list.
    static_cast<defs::ItemData&>(gives) = ItemWith({AddFlowNine()});
    defs::Placed<defs::ItemData> clears;
    static_cast<defs::ItemData&>(clears) = ItemWith({ItemCmd(flow::kCmdStageClear, std::vector<int32_t>(9, 0))});
    fw.world.stage.items = {gives, clears};
    Character& hero = fw.Add(100, 60, true, kFlyThrough);
    Character& enemy = fw.Add(300, 60, false, kFlyThrough);
    enemy.heldItem = row.heldItem;
    enemy.hp = 0;
    // Kill reports whether the carried item ended the stage. In that case the death is not carried
    // through and the enemy is not marked dead, just as hero 1 stays alive when its own death flow
    // clears the stage.
    EXPECT_EQ(Kill(fw.world, *fw.runtime, enemy), row.stageEnds);
    EXPECT_EQ(!hero.flows.states.empty(), row.heroGotFlow);
    EXPECT_EQ(enemy.dead, !row.stageEnds);
  }
}

}  // namespace
}  // namespace play
