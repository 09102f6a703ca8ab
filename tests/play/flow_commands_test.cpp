// "フローの操作" on the commanding character's flows and on a target's,
// the item commands and their "フローの変更", and hero 1's flow changes kept
// for later stages.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "play/commands/flow_commands.h"
#include "play/flow_fixture.h"
#include "play/simulation.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;
using test::MoveCmd;

// Drives flows by the flow control command and by the commands of items, then reads the flow lists
// that remain. Most tests install flows on a character, run sub-steps with FlowsOnly and compare
// FlowIds, which gives the IDs in list order. Item commands are instead run directly through
// RunItemCommands. Hero 1's flow changes are also stored in StageProgress, which outlives a
// stage's world and is applied when the next stage is set.
const std::vector<std::string> kOpen = test::OpenRows(20, 4);

// The parameters are the operation, which flows it concerns, their ID and whose they are. For the
// last, 0 is the commanding character and higher numbers are its target slots plus one: 2 means
// slot 1.
flow::cFlowCmd FlowControl(int32_t operation, int32_t which, int32_t id = 0, int32_t whose = 0, int8_t noWait = 1) {
  flow::cFlowCmd c = Cmd(flow::kCmdFlowControl, 0, noWait);
  c.param = {operation, which, id, whose};
  return c;
}

flow::cFlow WithId(flow::cFlow f, int8_t id) {
  f.flowId = id;
  return f;
}

// A flow that only a flow command starts, waiting for 10 seconds.
flow::cFlow Sleeper(int8_t id) { return WithId(Flow({Cmd(flow::kCmdWait, 100)}, flow::kTriggerNone), id); }

std::vector<int> FlowIds(const Character& c) {
  std::vector<int> ids;
  for (const auto& state : c.flows.states) ids.push_back(state->def.flowId);
  return ids;
}

// A move to the right, so that a command that runs shows in the character.
flow::cFlowCmd MoveRight() {
  flow::cFlowCmd m = MoveCmd(flow::kCmdLinearMove, 10);
  m.move->dir = 3;
  m.move->speed = 10;
  return m;
}

TEST(FlowControl, DeletingThisFlowStopsItsLaterCommandsAndRemovesItAfterTheSubStep) {
  // Whether or not the command waits must make no difference: the move after it may not run in
  // either case.
  for (const int8_t noWait : {int8_t{1}, int8_t{0}}) {
    SCOPED_TRACE(noWait ? "not waiting" : "waiting");
    FlowWorld fw(kOpen);
    Character& c = fw.Add(100, 60, false, kFlyThrough);
    fw.Install(c, {Flow({FlowControl(kFlowDelete, kThisFlow, 0, 0, noWait), MoveRight()}), Sleeper(2)});
    fw.FlowsOnly(c);
    // The flow has removed itself by the end of the sub-step, and its move was not reached
    // although it stood in the same flow.
    EXPECT_EQ(FlowIds(c), std::vector<int>{2});
    EXPECT_FALSE(c.flows.movedByCommand);
    // A second sub-step shows that no trace of the deleted flow carries on with the move.
    fw.FlowsOnly(c);
    EXPECT_FALSE(c.flows.movedByCommand);
    EXPECT_EQ(c.moveX, 0);
  }
}

TEST(FlowControl, EachOperationOnTheFlowsOfAnId) {
  struct Row {
    const char* name;
    int32_t operation;
    bool pausedBefore;
    bool running;
    bool paused;
    bool frozen;
    bool kept;        // the flow is still there after the sub-step
    // The target has run two sub-steps when the operation comes, and it stands after the commander
    // in the list, so it can still run in that same sub-step. Restarting gives 0 + 1 = 1, pausing
    // leaves 2, and resuming gives 2 + 1 = 3.
    int32_t stepped;  // sub-steps its wait has run
    int animes;       // its animation plays left
    bool animePaused;
  };
  const Row rows[] = {
      {"start restarts a running flow", kFlowStart, false, true, false, false, true, 1, 0, false},
      {"end", kFlowEnd, false, false, false, false, true, 0, 0, false},
      {"pause", kFlowPause, false, true, true, false, true, 2, 1, true},
      {"resume", kFlowResume, true, true, false, false, true, 3, 1, false},
      {"delete", kFlowDelete, false, false, false, false, false, 0, 0, false},
      {"freeze", kFlowFreeze, false, true, false, true, true, 0, 0, false},
  };
  // One animation of two frames of five frames each, then its end.
  const auto lists = std::make_shared<const std::vector<data::AnimeSteps>>(
      std::vector<data::AnimeSteps>{{{1, 5, false}, {2, 5, false}, {data::kEndCell, 0, false}}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(100, 60, false, kFlyThrough);
    flow::cFlow commander = Flow({FlowControl(row.operation, kFlowsWithId, 7, 0)}, flow::kTriggerNone);
    fw.Install(c, {commander, Sleeper(7), Sleeper(0)});
    // Refers to the flow's own state object, which is gone once the flow is deleted; the checks
    // below read it only in rows where the flow is kept.
    FlowState& target = *c.flows.states[1];
    fw.runtime->StartFlow(c, target);
    fw.FlowsOnly(c);
    fw.FlowsOnly(c);
    // Paused after its two sub-steps, so the resume row starts from the same count as the others.
    if (row.pausedBefore) target.paused = true;
    FlowAnimePlay play;
    play.player = AnimePlayer(lists);
    play.player.Play(0, true);
    // The serial ties the animation to this flow. Ending, deleting, freezing or restarting the
    // flow must take the animation away, while pausing and resuming keep it and change its paused
    // flag.
    play.serial = target.serial;
    play.paused = row.pausedBefore;
    c.flows.flowAnimes.push_back(play);

    // The commander has no trigger of its own, so it is started by hand once the target is in the
    // wanted state.
    fw.runtime->StartFlow(c, *c.flows.states[0]);
    fw.FlowsOnly(c);

    // The commander and the last sleeper both have ID 0, so the target's 7 is the one entry that
    // can disappear.
    EXPECT_EQ(FlowIds(c), row.kept ? std::vector<int>({0, 7, 0}) : std::vector<int>({0, 0}));
    EXPECT_FALSE(c.flows.states.back()->running) << "a flow of ID 0 is never chosen";
    if (row.kept) {
      EXPECT_EQ(target.running, row.running);
      EXPECT_EQ(target.paused, row.paused);
      EXPECT_EQ(target.frozen, row.frozen);
      // A stopped or frozen flow has no running wait to measure. Otherwise the time used is the
      // duration less what remains.
      if (row.running && !row.frozen) {
        EXPECT_EQ(target.cmds[0].duration - target.cmds[0].remaining, row.stepped);
      }
    }
    ASSERT_EQ(static_cast<int>(c.flows.flowAnimes.size()), row.animes);
    if (row.animes > 0) {
      EXPECT_EQ(c.flows.flowAnimes[0].paused, row.animePaused);
    }
  }
}

TEST(FlowControl, AllOtherFlowsLeavesThisOneAndATargetsFlowIsDeletedAtOnce) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(100, 60, false, kFlyThrough);
  Character& other = fw.Add(300, 60, false, kFlyThrough);
  fw.Install(other, {Sleeper(4), Sleeper(5)});
  // Both commands run in one sub-step: the first deletes flow 4 of the character in slot 1, the
  // second starts the flows around the commanding one.
  fw.Install(c, {Sleeper(1), Flow({FlowControl(kFlowDelete, kFlowsWithId, 4, 2),
                                   FlowControl(kFlowStart, kAllOtherFlows)}),
                 Sleeper(3)});
  fw.runtime->SetTarget(c, 1, &other);
  fw.FlowsOnly(c);
  // The other character has run no sub-step of its own, so its flow was taken out by the command
  // itself.
  EXPECT_EQ(FlowIds(other), std::vector<int>{5});
  EXPECT_TRUE(c.flows.states[0]->running);
  EXPECT_TRUE(c.flows.states[2]->running);
  EXPECT_FALSE(c.flows.states[1]->running) << "the commanding flow has ended";
}

TEST(FlowControl, NothingHappensForAnEmptySlotOrFailingConditions) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(100, 60, false, kFlyThrough);
  flow::cFlowCmd guarded = FlowControl(kFlowStart, kFlowsWithId, 3);
  guarded.condList = std::make_unique<flow::cCondList>();
  guarded.condList->enabled = 1;
  flow::cCond cond;
  cond.kind = flow::kCondCommonVar;
  cond.index = 0;
  cond.compare = flow::kCompareEqual;
  cond.value = 1;
  guarded.condList->conds.push_back(cond);
  // The first command names target slot 3, which is empty, and the second is guarded by common
  // variable 0 being 1. Either one going through would start flow 3.
  fw.Install(c, {Sleeper(3), Flow({FlowControl(kFlowStart, kFlowsWithId, 3, 4), guarded})});
  fw.FlowsOnly(c);
  EXPECT_FALSE(c.flows.states[0]->running);
  // The guard now holds, so the same command starts flow 3. That also shows the earlier silence
  // came from the condition.
  fw.world.commonVariables[0] = 1;
  fw.runtime->ResetFrameFlags(c);
  fw.FlowsOnly(c);
  EXPECT_TRUE(c.flows.states[0]->running);
}

// An item's "フローの変更" carrying one flow of ID 9.
flow::cFlowCmd FlowChange(int32_t mode, int32_t id) {
  flow::cFlowCmd c;
  c.listKind = 1;
  c.type = 1;
  c.param = {mode, id};
  // The command carries flow 9 in each mode; deleting makes no use of it, as the empty lists
  // expected there show.
  c.flows.push_back(Sleeper(9));
  return c;
}

// An item stores its command type less kItemTypeOffset, and listKind 1 marks the command as
// belonging to an item.
flow::cFlowCmd ItemStageClear() {
  flow::cFlowCmd c;
  c.listKind = 1;
  c.type = flow::kCmdStageClear - flow::kItemTypeOffset;
  c.param.assign(9, 0);
  return c;
}

TEST(ItemCommands, FlowChangeAddsReplacesWhereTheFirstWasAndDeletes) {
  struct Row {
    const char* name;
    int32_t mode;
    int32_t id;
    std::vector<int> ids;
  };
  // Starting from {1, 2, 1, 3}, replacing ID 1 removes both of its flows and puts 9 where the
  // first one stood: {9, 2, 3}. ID 0 stands for the whole list when replacing or deleting. An ID
  // that nobody has makes a replacement append like an addition.
  const Row rows[] = {
      {"add", kFlowsAdd, 1, {1, 2, 1, 3, 9}},
      {"replace an id", kFlowsReplace, 1, {9, 2, 3}},
      {"replace a later id", kFlowsReplace, 3, {1, 2, 1, 9}},
      {"replace all", kFlowsReplace, 0, {9}},
      {"replace an id nobody has", kFlowsReplace, 5, {1, 2, 1, 3, 9}},
      {"delete an id", kFlowsDelete, 1, {2, 3}},
      {"delete all", kFlowsDelete, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(100, 60, false, kFlyThrough);
    fw.Install(c, {Sleeper(1), Sleeper(2), Sleeper(1), Sleeper(3)});
    std::vector<flow::cFlowCmd> item = {FlowChange(row.mode, row.id)};
    EXPECT_EQ(fw.runtime->RunItemCommands(c, item), 0);
    EXPECT_EQ(FlowIds(c), row.ids);
    // Each state knows its own place in the list, so the places must be numbered anew after flows
    // are inserted or removed.
    for (size_t i = 0; i < c.flows.states.size(); ++i) EXPECT_EQ(c.flows.states[i]->index, static_cast<int32_t>(i));
  }
}

TEST(ItemCommands, AStageClearEndsTheListWithOneAndNothingAfterItRuns) {
  FlowWorld fw(kOpen);
  Character& hero = fw.Add(100, 60, true, kFlyThrough);
  std::vector<flow::cFlowCmd> item = {ItemStageClear(), FlowChange(kFlowsAdd, 0)};
  // The result 1 tells the caller that the stage was ended; the flow change after it is dropped,
  // so the hero has no flows.
  EXPECT_EQ(fw.runtime->RunItemCommands(hero, item), 1);
  EXPECT_EQ(fw.world.counters.stageResult, 1);
  EXPECT_TRUE(hero.flows.states.empty());
  // Item type 0 is no command.
  flow::cFlowCmd nothing;
  nothing.listKind = 1;
  std::vector<flow::cFlowCmd> empty = {nothing, FlowChange(kFlowsAdd, 0)};
  // A command of type 0 is passed over without ending the list: the result is 0 and the flow
  // change behind it is carried out.
  EXPECT_EQ(fw.runtime->RunItemCommands(hero, empty), 0);
  EXPECT_EQ(FlowIds(hero), std::vector<int>{9});
}

TEST(ItemCommands, HeroOnesFlowChangesAreKeptAndAppliedInTheNextStage) {
  StageProgress progress;
  {
    // The first stage has its own block, so its world and characters are gone before the next is
    // built and the progress alone carries the change over.
    FlowWorld fw(kOpen);
    fw.world.progress = &progress;
    Character& hero = fw.Add(100, 60, true, kFlyThrough);
    Character& other = fw.Add(300, 60, false, kFlyThrough);
    std::vector<flow::cFlowCmd> item = {FlowChange(kFlowsReplace, 0)};
    fw.runtime->RunItemCommands(other, item);
    EXPECT_TRUE(progress.heroFlowChanges.empty()) << "only hero 1's changes are kept";
    fw.runtime->RunItemCommands(hero, item);
    ASSERT_EQ(progress.heroFlowChanges.size(), 1u);
  }
  GameWorld world;
  // The progress is attached before the stage is set, because SetStage is where the kept changes
  // are applied.
  world.progress = &progress;
  FlowRuntime runtime(world);
  Simulation sim(world, runtime);
  defs::StageData stage = test::StageFromRows(kOpen);
  defs::Placed<defs::CharaData> hero = test::PlacedHero(2, 1);
  // The next stage gives the hero flows 1 and 2 of its own; the kept replacement of the whole list
  // must leave 9 in their place.
  hero.flows = {Sleeper(1), Sleeper(2)};
  stage.charas.push_back(hero);
  sim.SetStage(stage, 1);
  ASSERT_NE(world.Hero1(), nullptr);
  EXPECT_EQ(FlowIds(*world.Hero1()), std::vector<int>{9});
}

}  // namespace
}  // namespace play
