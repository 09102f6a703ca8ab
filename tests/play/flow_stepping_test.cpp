// Flows starting and stepping: the cursor, commands that do not wait,
// groups, the offer marks, taking the other character as a target, the
// selector of attack triggers, and the command table itself.

#include <gtest/gtest.h>

#include <cmath>

#include "play/commands/command_table.h"
#include "play/flow_fixture.h"

namespace play {
namespace {

using test::Cmd;
using test::Flow;
using test::FlowWorld;
using test::MoveCmd;

// Drives the flow runtime on a small stage, often one sub-step at a time, and reads the cursor,
// remaining times, marks and target slots it leaves in the characters. FireTrigger decides whether
// a flow starts and StepFlows spends a sub-step on the running ones; FlowsOnly does both in that
// order, and Frame clears the per-frame marks first. Calling them apart lets a test change a stage
// variable or hp in between. A tenth of a second is 6 frames, so a time of 1 lasts 6 sub-steps at
// level 1.
const std::vector<std::string> kOpen = {
    "..........",
    "..........",
    "..........",
    "..........",
    "##########",
};

// A move right at `tenths` tenths of a dot per frame for `time` tenths of a second.
flow::cFlowCmd StepRight(int16_t tenths, int16_t time) {
  flow::cFlowCmd c = MoveCmd(flow::kCmdLinearMove, time);
  c.move->dir = 3;
  c.move->speed = tenths;
  return c;
}

// The fixture fills the stage variables with 0, so a condition on value 0 holds from the start and
// one on value 1 fails until the test writes it. The tests use this to allow or bar a start in
// mid-run.
flow::cCond StageVarIs(int16_t index, int32_t value) {
  flow::cCond c;
  c.kind = flow::kCondStageVar;
  c.index = index;
  c.value = value;
  c.compare = flow::kCompareEqual;
  return c;
}

TEST(CommandTable, EveryTypeOfBothNumberingsHasAnEntry) {
  const auto& table = CommandTable();
  for (int type = 0; type < flow::kCmdTypeCount; ++type) {
    SCOPED_TRACE(type);
    ASSERT_NE(CommandFor(type), nullptr);
    EXPECT_EQ(table[static_cast<size_t>(type)].type, type);
    const CommandEntry& e = table[static_cast<size_t>(type)];
    // Every movement, attack, summon, flow, stage, target, status and
    // message command, and code.
    const bool built =
        (type >= flow::kCmdLinearMove && type <= flow::kCmdTakeItem) ||
        type == flow::kCmdCode ||
        // The presentation commands built so far, and "アレンジ".
        type == flow::kCmdGraphic || type == flow::kCmdAnimeSet || type == flow::kCmdAnime ||
        type == flow::kCmdBackground || type == flow::kCmdScreenColour || type == flow::kCmdSound ||
        type == flow::kCmdMusic ||
        type == flow::kCmdPicture || type == flow::kCmdEffect ||
        type == flow::kCmdCharaEffect || type == flow::kCmdScreenEffect ||
        type == flow::kCmdArrange;
    // These three have no function, so run cannot be called without a check. A type that becomes
    // Built has to join the list above as well, or the last branch fails for it.
    if (type == flow::kCmdNone || type == flow::kCmdWait || type == flow::kCmdLoop) {
      EXPECT_EQ(e.status, CmdStatus::NoExecutor);
      EXPECT_EQ(e.run, nullptr);
    } else if (built) {
      EXPECT_EQ(e.status, CmdStatus::Built);
      EXPECT_NE(e.run, nullptr);
    } else {
      EXPECT_EQ(e.status, CmdStatus::NotYetBuilt);
      EXPECT_NE(e.run, nullptr);
    }
  }
  for (int item = 0; item < flow::kItemTypeCount; ++item) {
    SCOPED_TRACE(item);
    // Item commands have a numbering of their own, which is mapped to the flow numbering before
    // the lookup.
    EXPECT_NE(CommandFor(flow::FlowTypeOf(1, static_cast<int8_t>(item))), nullptr);
  }
  EXPECT_EQ(CommandFor(flow::kCmdTypeCount), nullptr);
  EXPECT_EQ(CommandFor(-1), nullptr);
}

TEST(FlowStepping, ACommandNotYetBuiltTakesNoTimeAndAnUnknownTypeIsIgnored) {
  // A type that is in the table but not built yet: the first such entry.
  int8_t notYetBuilt = -1;
  for (const CommandEntry& e : CommandTable()) {
    if (e.status == CmdStatus::NotYetBuilt) {
      notYetBuilt = static_cast<int8_t>(e.type);
      break;
    }
  }
  std::vector<int8_t> types = {int8_t{45}, int8_t{-3}};
  // Once every type is built only the unknown ones are left to try.
  if (notYetBuilt != -1) types.insert(types.begin(), notYetBuilt);
  for (int8_t type : types) {
    SCOPED_TRACE(type);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(0, 0, false, kFlyThrough);
    // Built as a wait first, so that the parameters are sized for a known type; the type is
    // overwritten afterwards.
    flow::cFlowCmd odd = Cmd(flow::kCmdWait, 10);
    odd.type = type;
    fw.Install(c, {Flow({odd, StepRight(10, 1)})});
    fw.FlowsOnly(c);
    FlowState& r = *c.flows.states[0];
    // When nothing is left unbuilt, notYetBuilt stays -1, which is not among the types tried, so
    // this branch is not taken.
    if (type == notYetBuilt) {
      // Finished in its first sub-step; the move starts in the next one.
      EXPECT_TRUE(r.cmds[0].done);
      EXPECT_EQ(r.cursor, 1);
    } else {
      // Outside the table: nothing runs, the command only takes its time.
      EXPECT_FALSE(r.cmds[0].done);
      // A time of 10 is 60 sub-steps, less the one just spent.
      EXPECT_EQ(r.cmds[0].remaining, 59);
    }
    EXPECT_EQ(c.moveX, 0);
  }
}

TEST(FlowStepping, CommandsThatDoNotWaitStartTogetherWithTheOneTheFlowWaitsOn) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  fw.Install(c, {Flow({Cmd(flow::kCmdWait, 1, 1), Cmd(flow::kCmdWait, 1, 1), Cmd(flow::kCmdWait, 3),
                       StepRight(10, 1)})});
  FlowState& r = *c.flows.states[0];
  fw.FlowsOnly(c);
  // The two marked noWait last 6 sub-steps and the third, which the flow waits on, 18; all three
  // have spent one. The move behind them has not started.
  EXPECT_EQ(r.cmds[0].remaining, 5);
  EXPECT_EQ(r.cmds[1].remaining, 5);
  EXPECT_EQ(r.cmds[2].remaining, 17);
  EXPECT_EQ(r.cmds[3].remaining, 0);
  // Brings the total to 17 sub-steps: the short waits ended at 6, the long one has 1 left.
  for (int step = 2; step <= 17; ++step) fw.FlowsOnly(c);
  EXPECT_TRUE(r.cmds[0].done);
  EXPECT_TRUE(r.cmds[1].done);
  EXPECT_FALSE(r.cmds[2].done);
  fw.FlowsOnly(c);  // 18: C finishes (3 tenths × 6 sub-steps)
  EXPECT_TRUE(r.cmds[2].done);
  EXPECT_EQ(r.cmds[3].remaining, 0);
  EXPECT_EQ(c.moveX, 0);
  fw.FlowsOnly(c);  // 19: the move starts
  EXPECT_EQ(r.cmds[3].remaining, 5);
  EXPECT_GT(c.moveX, 0);
}

TEST(FlowStepping, AFlowWithoutCommandsEndsWhenItIsStepped) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  fw.Install(c, {Flow({})});
  // Fired and stepped apart, because the flow can be seen running only between the two calls.
  fw.runtime->FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
  EXPECT_TRUE(c.flows.states[0]->running);
  fw.runtime->StepFlows(c, false);
  EXPECT_FALSE(c.flows.states[0]->running);
}

TEST(FlowStepping, ACommandOfTimeZeroRunsOncePerStartAndAFlowStartsOncePerFrame) {
  for (int level : {1, 2, 4}) {
    SCOPED_TRACE(level);
    FlowWorld fw(kOpen, level);
    Character& c = fw.Add(0, 0, false, kFlyThrough);
    fw.Install(c, {Flow({StepRight(60, 0)})});
    const double start = c.left;
    for (int frame = 0; frame < 5; ++frame) fw.Frame();
    // Each frame the flow starts once (it ended in the frame it started),
    // and its move of 6 dots per frame runs in one sub-step: 6 / S a frame.
    EXPECT_DOUBLE_EQ(c.left - start, 5 * 6.0 / level);
  }
}

TEST(FlowStepping, TwoAlwaysFlowsOfOneGroupNeverRunTogether) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  flow::cFlow first = Flow({Cmd(flow::kCmdWait, 1)});
  first.group = 1;
  first.conds = {StageVarIs(0, 0)};
  flow::cFlow second = Flow({Cmd(flow::kCmdWait, 1)});
  second.group = 1;
  fw.Install(c, {first, second});
  FlowState& a = *c.flows.states[0];
  FlowState& b = *c.flows.states[1];
  fw.Frame(false);
  EXPECT_TRUE(a.running);
  EXPECT_FALSE(b.running);
  fw.world.stageVariables[0] = 1;  // the first cannot start again
  // At level 1 a frame is one sub-step, so the wait begun in frame 1 ends in frame 6. The trigger
  // was offered earlier in that frame, while the group was still held, so the second flow gets its
  // turn in frame 7.
  for (int frame = 2; frame <= 6; ++frame) fw.Frame(false);
  EXPECT_FALSE(a.running);  // ended in its 6th sub-step
  EXPECT_FALSE(b.running);  // the group is freed only after that sub-step
  fw.Frame(false);
  EXPECT_TRUE(b.running);
}

TEST(FlowStepping, AGroupStartedInAFrameStaysTakenUntilTheNextFrame) {
  FlowWorld fw(kOpen, 2);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  flow::cFlow first = Flow({Cmd(flow::kCmdWait, 0)});
  first.group = 1;
  first.conds = {StageVarIs(0, 0)};
  flow::cFlow second = Flow({Cmd(flow::kCmdWait, 0)});
  second.group = 1;
  fw.Install(c, {first, second});
  // Frame would run both sub-steps in one go; calling its parts by hand leaves room to change the
  // variable between them.
  fw.runtime->ResetFrameFlags(c);
  fw.FlowsOnly(c);  // sub-step 1: the first starts and ends
  fw.world.stageVariables[0] = 1;
  EXPECT_FALSE(c.flows.states[0]->running);
  fw.FlowsOnly(c);  // sub-step 2 of the same frame
  // The first flow has ended and the second has no condition of its own, so what holds it back is
  // the group, taken until the reset.
  EXPECT_FALSE(c.flows.states[1]->startedNow);
  fw.runtime->ResetFrameFlags(c);
  fw.runtime->FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
  EXPECT_TRUE(c.flows.states[1]->running);
}

TEST(FlowStepping, ATriggerOfferedTwiceInAFrameStartsAFlowOnlyOnce) {
  struct Row {
    const char* name;
    int32_t setting36;
    bool startsAtSecondOffer;
  };
  for (const Row& row : {Row{"offer marks", 0, false}, Row{"setting 36", 1, true}}) {
    SCOPED_TRACE(row.name);
    FlowWorld fw(kOpen);
    fw.system.SetSetting(36, row.setting36);
    Character& c = fw.Add(0, 0, false, kFlyThrough);
    flow::cFlow f = Flow({Cmd(flow::kCmdWait, 1)}, flow::kTriggerHitBlock);
    f.conds = {StageVarIs(0, 1)};
    fw.Install(c, {f});
    fw.runtime->ResetFrameFlags(c);
    // The condition fails here, but the offer is still marked for this frame. With setting 36 at 0
    // the second offer is therefore refused, although the condition holds by then.
    fw.runtime->FireTrigger(c, flow::kTriggerHitBlock, nullptr, 0);
    EXPECT_FALSE(c.flows.states[0]->running);
    fw.world.stageVariables[0] = 1;
    fw.runtime->FireTrigger(c, flow::kTriggerHitBlock, nullptr, 0);
    EXPECT_EQ(c.flows.states[0]->running, row.startsAtSecondOffer);
  }
}

TEST(FlowStepping, TakingTheOtherCharacterIsUndoneWhenTheConditionsFail) {
  for (bool conditionsHold : {false, true}) {
    SCOPED_TRACE(conditionsHold);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(0, 0);
    Character& before = fw.Add(100, 0);
    Character& other = fw.Add(200, 0);
    fw.runtime->SetTarget(c, 1, &before);
    flow::cFlow f = Flow({Cmd(flow::kCmdWait, 1)}, flow::kTriggerHitChara);
    f.takeOther = 1;
    f.takeOtherSlot = 1;
    f.conds = {StageVarIs(0, 1)};
    fw.Install(c, {f});
    fw.world.stageVariables[0] = conditionsHold ? 1 : 0;
    // Slot 1 already holds before. If the conditions fail, the slot must show before again and the
    // holders lists must agree: one entry for before, none for other. If they hold, the entry
    // moves to other.
    fw.runtime->FireTrigger(c, flow::kTriggerHitChara, &other, 0);
    Character* expected = conditionsHold ? &other : &before;
    EXPECT_EQ(c.flows.targets[1], expected);
    EXPECT_EQ(c.flows.states[0]->running, conditionsHold);
    EXPECT_EQ(before.flows.holders.size(), conditionsHold ? 0u : 1u);
    EXPECT_EQ(other.flows.holders.size(), conditionsHold ? 1u : 0u);
  }
}

TEST(FlowStepping, TheSelectorOfAnAttackStartsOnlyTheFlowOfThatId) {
  struct Row {
    int selector;
    bool startsC;
    bool startsA;
  };
  // The flows carry ids 3 and 1. Selector 3 picks the first alone, 0 picks both, and 5 matches
  // neither.
  for (const Row& row : {Row{3, true, false}, Row{0, true, true}, Row{5, false, false}}) {
    SCOPED_TRACE(row.selector);
    FlowWorld fw(kOpen);
    Character& c = fw.Add(0, 0);
    flow::cFlow fc = Flow({Cmd(flow::kCmdWait, 1)}, flow::kTriggerAttackHit);
    fc.flowId = 3;
    flow::cFlow fa = fc;
    fa.flowId = 1;
    fw.Install(c, {fc, fa});
    fw.runtime->FireTrigger(c, flow::kTriggerAttackHit, nullptr, row.selector);
    EXPECT_EQ(c.flows.states[0]->running, row.startsC);
    EXPECT_EQ(c.flows.states[1]->running, row.startsA);
  }
}

TEST(FlowStepping, ABeforeStageFlowRunsItsCommandsAtOnceAndEnds) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  flow::cFlowCmd move = StepRight(60, 0);
  move.noWait = 1;
  fw.Install(c, {Flow({move, Cmd(flow::kCmdStatus, 0, 1), Cmd(flow::kCmdMessage, 5)}, flow::kTriggerBeforeStage)});
  // This trigger runs the commands inside the call, with no StepFlows after it. Of the three, the
  // status command gets done, as it neither moves nor makes the flow wait.
  fw.runtime->FireTrigger(c, flow::kTriggerBeforeStage, nullptr, 0);
  const FlowState& r = *c.flows.states[0];
  EXPECT_FALSE(r.running);
  EXPECT_FALSE(r.cmds[0].done);  // a movement command is skipped
  EXPECT_TRUE(r.cmds[1].done);
  EXPECT_FALSE(r.cmds[2].done);  // a waiting command is skipped
  EXPECT_EQ(c.moveX, 0);
}

TEST(FlowStepping, DeletingAFlowWhileItsCharacterStepsWaitsForTheEndOfTheSubStep) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0);
  fw.Install(c, {Flow({Cmd(flow::kCmdWait, 1)}), Flow({Cmd(flow::kCmdWait, 1)}), Flow({Cmd(flow::kCmdWait, 1)})});
  // The serial stays with its flow, while index is the place in the list and is renumbered on
  // deletion: once flow 0 goes, the last one has index 1 and its old serial.
  const int32_t lastSerial = c.flows.states[2]->serial;
  fw.runtime->DeleteFlow(c, 0);  // not stepping: at once
  ASSERT_EQ(c.flows.states.size(), 2u);
  EXPECT_EQ(c.flows.states[1]->index, 1);
  EXPECT_EQ(c.flows.states[1]->serial, lastSerial);
  // Erasing from the list while a pass walks it would pull the flow out from under the loop, so
  // with this flag set the deletion is put off until a StepFlows call completes it.
  c.flows.stepping = true;  // as during its own stepping
  fw.runtime->DeleteFlow(c, 0);
  c.flows.stepping = false;
  EXPECT_EQ(c.flows.states.size(), 2u);
  fw.runtime->StepFlows(c, false);
  ASSERT_EQ(c.flows.states.size(), 1u);
  EXPECT_EQ(c.flows.states[0]->serial, lastSerial);
  EXPECT_EQ(c.flows.states[0]->index, 0);
}

TEST(FlowStepping, AppendedFlowsDoNotCountAKeySequenceAlreadyHeld) {
  FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0);
  flow::cFlow f = Flow({Cmd(flow::kCmdWait, 1)});
  fw.runtime->InstallFlows(c, {f}, true);
  f.keyLevel = 1;
  fw.runtime->InstallFlows(c, {f}, true);
  // With key level 0 an appended flow begins as if its keys had held before, so keys already down
  // do not count as a fresh press. Level 1 needs no edge, so its mark stays clear.
  EXPECT_TRUE(c.flows.states[0]->keyWasTrue);
  EXPECT_FALSE(c.flows.states[1]->keyWasTrue);
  EXPECT_EQ(c.flows.states[1]->serial, 1);
  fw.runtime->InstallFlows(c, {f}, false);
  ASSERT_EQ(c.flows.states.size(), 1u);
  // Replacing the list does not restart the serials: the appended flows had 0 and 1, so the next
  // is 2.
  EXPECT_EQ(c.flows.states[0]->serial, 2);
}

TEST(FlowStepping, CommandTimesCountTenthsOfASecondWithTheCloneValue) {
  for (int level : {1, 3, 12}) {
    SCOPED_TRACE(level);
    FlowWorld fw(kOpen, level);
    Character& c = fw.Add(0, 0);
    // Set before Install, because the duration is worked out there: 3 per clone times 2, plus 5,
    // makes 11 tenths, or 66 frames of S sub-steps.
    c.flows.clone = 2;
    flow::cFlowCmd cmd = Cmd(flow::kCmdWait, 5);
    cmd.timePerClone = 3;
    fw.Install(c, {Flow({cmd})});
    EXPECT_EQ(c.flows.states[0]->cmds[0].duration, (3 * 2 + 5) * fw.S() * 6);
  }
}

TEST(TargetSlots, ACharacterThatLeavesEmptiesTheSlotsThatHoldIt) {
  FlowWorld fw(kOpen);
  Character& a = fw.Add(0, 0);
  Character& b = fw.Add(50, 0);
  Character& gone = fw.Add(100, 0);
  fw.runtime->SetTarget(a, 0, &gone);
  fw.runtime->SetTarget(a, 2, &gone);
  fw.runtime->SetTarget(b, 3, &gone);
  fw.runtime->SetTarget(gone, 0, &a);
  fw.runtime->SetTarget(b, 3, &gone);  // no second entry
  // Holders are counted by slot, not by character: a holds gone in two slots and b in one.
  EXPECT_EQ(gone.flows.holders.size(), 3u);
  // Works in both directions: it empties the slots that point at gone and removes gone from the
  // holders of a.
  fw.runtime->ForgetCharacter(gone);
  EXPECT_EQ(a.flows.targets[0], nullptr);
  EXPECT_EQ(a.flows.targets[2], nullptr);
  EXPECT_EQ(b.flows.targets[3], nullptr);
  EXPECT_TRUE(a.flows.holders.empty());  // its own slot let go of a
}

TEST(ItemCommands, RunAtOnceWhateverTheirTime) {
  FlowWorld fw(kOpen);
  Character& hero = fw.Add(64, 64, true, kFlyThrough, 1);
  flow::cFlowCmd warp = MoveCmd(flow::kCmdWarp, 50);
  warp.listKind = 1;
  // Sized under the flow numbering above, then renumbered as an item command, which listKind 1
  // marks it to be.
  warp.type = flow::kCmdWarp - flow::kItemTypeOffset;
  warp.move->mode = 0;
  warp.move->dir = 3;
  warp.move->distance = 2;
  std::vector<flow::cFlowCmd> cmds = {warp, warp};
  const double start = hero.left;
  EXPECT_EQ(fw.runtime->RunItemCommands(hero, cmds), 0);
  // Both warps ran within the one call, 32 dots each, despite a time of 50.
  EXPECT_DOUBLE_EQ(hero.left - start, 64);
  hero.hp = 0;
  EXPECT_EQ(fw.runtime->RunItemCommands(hero, cmds), 2);
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(FlowStepping, PausedFlowsWaitAndFrozenFlowsNeverStartAgain) {
  test::FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  flow::cFlow f = test::Flow({test::Cmd(flow::kCmdWait, 1)});
  f.group = 2;
  fw.Install(c, {f});
  FlowState& r = *c.flows.states[0];
  fw.FlowsOnly(c);
  EXPECT_EQ(r.cmds[0].remaining, 5);
  fw.runtime->PauseFlow(r);
  fw.FlowsOnly(c);
  EXPECT_EQ(r.cmds[0].remaining, 5);
  fw.runtime->ResumeFlow(r);
  fw.FlowsOnly(c);
  EXPECT_EQ(r.cmds[0].remaining, 4);
  // Freezing frees the group but leaves running set, and a flow that counts as running is not
  // started again.
  fw.runtime->FreezeFlow(r, c);
  EXPECT_TRUE(c.flows.groupEnded[2]);
  for (int i = 0; i < 10; ++i) {
    // Clearing the per-frame marks each time rules them out as the reason the flow stays at rest.
    fw.runtime->ResetFrameFlags(c);
    fw.FlowsOnly(c);
  }
  EXPECT_TRUE(r.running);  // frozen as it was: it can never start again
  EXPECT_EQ(r.cmds[0].remaining, 0);
  EXPECT_FALSE(c.flows.groupRunning[2]);
}

TEST(FlowStepping, ACharacterWhoseHpRunsOutStopsSteppingItsOtherFlows) {
  test::FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  fw.Install(c, {test::Flow({test::Cmd(flow::kCmdWait, 1)}), test::Flow({test::Cmd(flow::kCmdWait, 1)}),
                 test::Flow({test::Cmd(flow::kCmdWait, 1)}, flow::kTriggerDied)});
  fw.runtime->FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
  // Set after the trigger, so both flows are already running when the pass begins. The first is
  // stepped, then the pass stops on the empty hp and returns true before reaching the second.
  c.hp = 0;
  EXPECT_TRUE(fw.runtime->StepFlows(c, false));
  EXPECT_EQ(c.flows.states[0]->cmds[0].remaining, 5);
  EXPECT_EQ(c.flows.states[1]->cmds[0].remaining, 0);  // not stepped
  // While dying only the flows of "死亡した時" step.
  fw.runtime->FireTrigger(c, flow::kTriggerDied, nullptr, 0);
  // Passing true limits the pass to flows of the died trigger, so the first stays at 5 while the
  // third drops from 6 to 5.
  fw.runtime->StepFlows(c, true);
  EXPECT_EQ(c.flows.states[0]->cmds[0].remaining, 5);
  EXPECT_EQ(c.flows.states[2]->cmds[0].remaining, 5);
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(FlowStepping, FlowsReplacedDuringTheirOwnSteppingStayReadableUntilItEnds) {
  test::FlowWorld fw(kOpen);
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  fw.Install(c, {test::Flow({test::Cmd(flow::kCmdWait, 1)})});
  fw.FlowsOnly(c);
  // A raw pointer, like a reference held by a stepping pass. Replacing the list must keep this
  // object alive until the pass ends, so it is read before the StepFlows call below and not after.
  const FlowState* old = c.flows.states[0].get();
  c.flows.stepping = true;  // as when a command of this character replaces its flows
  fw.runtime->InstallFlows(c, {test::Flow({test::Cmd(flow::kCmdWait, 2)})}, false);
  EXPECT_TRUE(old->running);  // still the object the pass holds
  EXPECT_EQ(old->cmds[0].remaining, 5);
  c.flows.stepping = false;
  fw.runtime->StepFlows(c, false);
  ASSERT_EQ(c.flows.states.size(), 1u);
  // The new flow's wait of 2 is 12 sub-steps, which tells it from the old one's 6.
  EXPECT_EQ(c.flows.states[0]->cmds[0].duration, 12);
}

}  // namespace
}  // namespace play
