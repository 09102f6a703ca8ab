// "コードの実行" on a running stage: what the code changes on the characters
// and the game, the gauge of a changed HP or SP, the kill it notes, and what
// the player sees of an error.
#include "play/code/run_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/close_request.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text.h"
#include "play/flow_fixture.h"
#include "play/status/hit_points.h"

namespace play {
namespace {

using test::FlowWorld;

// A hero, a runner and the runner's first target on an open stage; the
// error boxes the code shows are collected.
class RunCodeTest : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are bound to what `fw.Add` returns, and
  // members are initialised in the order of their declaration. The characters start with 10 HP,
  // which the expected values below build on.
  FlowWorld fw{{"..........", "..........", ".........."}, 2};
  Character& hero = fw.Add(0, 0, true);
  Character& runner = fw.Add(64, 0);
  Character& target = fw.Add(128, 0);
  std::vector<std::string> boxes;

  // Target slot 0 is what the code calls `tg1`; slot 1, `tg2`, stays empty unless a test fills it.
  // The count of close requests lives outside the fixture, so it is reset here to keep one test's
  // requests out of the next.
  void SetUp() override {
    fw.runtime->SetTarget(runner, 0, &target);
    platform::SetErrorBoxHandler([this](std::string_view text) { boxes.emplace_back(text); });
    platform::ResetCloseRequestCount();
  }
  // The handler captures `this`, so it must be gone before the fixture is destroyed.
  void TearDown() override { platform::SetErrorBoxHandler(nullptr); }

  // The code runs as `runner`, so `my` means that character. True means that the code ran to its
  // end, not that nothing was reported: a bad variable number still returns true.
  bool Run(const std::string& code) { return RunCode(*fw.runtime, platform::Sjis(code), runner); }
};

TEST_F(RunCodeTest, AChangedHpOrSpOfTheRunnerStartsItsGauge) {
  runner.maxSp = 20;
  runner.sp = 20;
  ASSERT_TRUE(Run("my.hp = my.hp - 5"));
  EXPECT_EQ(runner.hp, 5);
  EXPECT_EQ(runner.hpGauge.framesLeft, kGaugeFrames);
  EXPECT_EQ(runner.hpGauge.lengthBefore, kGaugeUnits);
  // 5 of 10 HP is half the gauge, and the change is negative for a loss.
  EXPECT_EQ(runner.hpGauge.change, -kGaugeUnits / 2);
  EXPECT_EQ(runner.spGauge.framesLeft, 0);

  // A status without an object in front belongs to the runner. 20 down to 5 loses 15 of 20, three
  // quarters of the gauge.
  ASSERT_TRUE(Run("sp = 5"));
  EXPECT_EQ(runner.spGauge.framesLeft, kGaugeFrames);
  EXPECT_EQ(runner.spGauge.change, -kGaugeUnits * 15 / 20);
}

// The gauge needs a real change and the runner itself: writing back the same HP starts none, and
// neither does lowering the target's from 10 to 3.
TEST_F(RunCodeTest, AnUnchangedHpOrAnotherCharactersHpShowsNoGauge) {
  ASSERT_TRUE(Run("my.hp = my.hp"));
  ASSERT_TRUE(Run("tg1.hp = 3"));
  EXPECT_EQ(target.hp, 3);
  EXPECT_EQ(runner.hpGauge.framesLeft, 0);
  EXPECT_EQ(target.hpGauge.framesLeft, 0);
}

// `tg` without a number reaches the first target too, and an HP below zero counts as a kill just
// like 0. The hero, `pl`, counts although it is in no target slot.
TEST_F(RunCodeTest, KillingAnotherCharacterIsNotedButNotTheRunnersOwnDeath) {
  struct Row {
    const char* code;
    int32_t kills;
  };
  const Row rows[] = {{"tg1.hp = 0", 1}, {"tg.hp = -40", 1}, {"tg1.hp = 1", 0}, {"my.hp = 0", 0}, {"pl.hp = 0", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    // The rows share one fixture, so everyone is revived and the counter cleared before each.
    target.hp = runner.hp = hero.hp = 10;
    fw.world.counters.commandKills = 0;
    ASSERT_TRUE(Run(row.code));
    EXPECT_EQ(fw.world.counters.commandKills, row.kills);
  }
}

// Reading from the empty slot and writing to it both stop the code. The assignment to C1 is then
// never made, so the variable keeps its 4.
TEST_F(RunCodeTest, AnEmptyTargetSlotEndsTheCodeWithoutAMessage) {
  fw.world.commonVariables[1] = 4;
  EXPECT_FALSE(Run("C1 = tg2.hp"));
  EXPECT_FALSE(Run("tg2.hp = 1"));
  EXPECT_EQ(fw.world.commonVariables[1], 4);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RunCodeTest, AnErrorIsShownInTheErrorBoxInShiftJis) {
  fw.world.commonVariables[1] = 4;
  EXPECT_FALSE(Run("C1 = 1 / 0"));
  EXPECT_FALSE(Run("zz.hp = 1"));
  EXPECT_EQ(fw.world.commonVariables[1], 4);
  const std::vector<std::string> expected{platform::Sjis("0除算が行われました！(C1 = 1 / 0)"),
                                          platform::Sjis("オブジェクト \"zz.\" が認識できません！")};
  EXPECT_EQ(boxes, expected);
  // These errors show a box but don't ask the game to close, the reverse of the errors in the next
  // test.
  EXPECT_EQ(platform::CloseRequestCount(), 0);
}

TEST_F(RunCodeTest, AnOperatorWithoutOperandAndABadVariableNumberAreReportedAndClose) {
  EXPECT_FALSE(Run("C1 = 2 +"));
  EXPECT_EQ(platform::CloseRequestCount(), 1);
  EXPECT_TRUE(Run("C500 = 6"));  // the list holds 10: variable 0 takes it
  EXPECT_EQ(fw.world.commonVariables[0], 6);
  // The count adds up over the test, so 2 means one more request from the second piece of code,
  // even though that one ran to its end.
  EXPECT_EQ(platform::CloseRequestCount(), 2);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RunCodeTest, VariablesOfEveryKindAndHeroOne) {
  fw.world.stageVariables[4] = 30;
  runner.flows.charVars[2] = 5;
  hero.hp = 7;
  // Multiplication binds tighter than addition: 30 + 5 * 7 = 65, where working from left to right
  // would give 245.
  ASSERT_TRUE(Run("C3 = S4 + my.v2 * pl.hp"));
  EXPECT_EQ(fw.world.commonVariables[3], 65);
  ASSERT_TRUE(Run("tg1.v8 = C3 - 1"));
  EXPECT_EQ(target.flows.charVars[8], 64);
}

// HP falls from 10 to the new maximum of 4, in the definition copy as well. SP starts at 0 and
// comes out as 1 under a maximum of 3.
TEST_F(RunCodeTest, ALowerMaximumBringsTheCurrentValueDown) {
  target.maxSp = 10;
  target.sp = 0;
  ASSERT_TRUE(Run("tg1.mhp = 4"));
  EXPECT_EQ(target.maxHp, 4);
  EXPECT_EQ(target.def.maxHp, 4);
  EXPECT_EQ(target.hp, 4);
  ASSERT_TRUE(Run("tg1.msp = 3"));
  EXPECT_EQ(target.maxSp, 3);
  EXPECT_EQ(target.sp, 1);
}

TEST_F(RunCodeTest, StatusesReachTheCharacterAndItsDefinitionCopy) {
  ASSERT_TRUE(Run("tg1.z = 5"));
  ASSERT_TRUE(Run("tg1.mark = 300"));
  ASSERT_TRUE(Run("tg1.imp = -7"));
  ASSERT_TRUE(Run("tg1.impd = 9"));
  ASSERT_TRUE(Run("tg1.stop = 50"));
  ASSERT_TRUE(Run("tg1.getsc = 250"));
  ASSERT_TRUE(Run("pl.sight = 6"));
  EXPECT_EQ(target.flows.status.z, 5);
  EXPECT_EQ(target.def.z, 5);
  // 300 is cut to 119, the highest mark, whereas the impact below keeps its negative value.
  EXPECT_EQ(target.def.mark, 119);
  EXPECT_EQ(target.def.tackleImpact, -7);
  EXPECT_EQ(target.impactResistance, 9);
  EXPECT_EQ(target.def.stopEase, 50);
  EXPECT_EQ(target.def.score, 250);
  EXPECT_EQ(hero.def.sight, 6);
  EXPECT_EQ(hero.flows.status.sight, 6);
  // A character that stops more easily slows down more per sub-step.
  Character& other = fw.Add(192, 0);
  other.def.stopEase = 10;
  fw.runtime->SetTarget(runner, 1, &other);
  // The definition already says 10, but the assignment is what brings the friction in line with
  // it, so both characters' friction comes from the same path.
  ASSERT_TRUE(Run("tg2.stop = 10"));
  EXPECT_GT(target.friction, other.friction);
}

TEST_F(RunCodeTest, TheGamesMembers) {
  fw.world.scrollX.SetAutoScroll(true, 0, fw.world.speed.subStepsReal);
  fw.world.lives = 3;
  ASSERT_TRUE(Run("sys.scrlx = 900"));
  ASSERT_TRUE(Run("C1 = sys.scrlx"));
  // The speed is in tenths of a dot per frame and capped at 480. 900 therefore becomes 48 dots per
  // frame, which is divided by the sub-steps for the moving speed.
  EXPECT_EQ(fw.world.commonVariables[1], 480);
  EXPECT_DOUBLE_EQ(fw.world.scrollX.MovingSpeed(), 48.0 / fw.world.speed.subStepsReal);
  ASSERT_TRUE(Run("sys.time = sys.time - 1000"));
  // Time stops at 0 instead of going negative, and the score of 1234500 below is held at 999999.
  EXPECT_EQ(fw.world.counters.timeLeft, 0);
  ASSERT_TRUE(Run("sys.score = 12345 * 100"));
  EXPECT_EQ(fw.world.score, 999999);
  ASSERT_TRUE(Run("sys.life = 5"));
  EXPECT_EQ(fw.world.lives, 5);
}

// Unlimited lives count as 0 in an expression, so 0 + 2 gives 2, and an assignment leaves them
// unlimited.
TEST_F(RunCodeTest, InfiniteLivesReadZeroAndStayInfinite) {
  fw.world.lives = kUnlimitedLives;
  ASSERT_TRUE(Run("C1 = sys.life + 2"));
  EXPECT_EQ(fw.world.commonVariables[1], 2);
  ASSERT_TRUE(Run("sys.life = 5"));
  EXPECT_EQ(fw.world.lives, kUnlimitedLives);
}

TEST_F(RunCodeTest, SettingFortyNineLetTheNextOperatorTakeTheRightOperand) {
  ASSERT_TRUE(Run("C1 = 1 + 2 + 3"));
  EXPECT_EQ(fw.world.commonVariables[1], 6);
  // Switched on between two runs in the same world, so the setting has to be looked up when the
  // code runs.
  fw.system.SetSetting(49, 1);
  ASSERT_TRUE(Run("C1 = 1 + 2 + 3"));
  EXPECT_EQ(fw.world.commonVariables[1], 3);
}

// The bounds may come in either order: both calls give 1 + n % 100, a number from 1 to 100.
// Seeding again with 7 replays the sequence, which holds only if each `rand` draws exactly one
// number.
TEST_F(RunCodeTest, RandDrawsTheGamesNextRandomNumber) {
  platform::SeedRandom(7);
  ASSERT_TRUE(Run("C1 = rand(100,1)"));
  ASSERT_TRUE(Run("C2 = rand(1,100)"));
  platform::SeedRandom(7);
  const int first = platform::NextRandom();
  const int second = platform::NextRandom();
  EXPECT_EQ(fw.world.commonVariables[1], 1 + first % 100);
  EXPECT_EQ(fw.world.commonVariables[2], 1 + second % 100);
}

TEST_F(RunCodeTest, TheCommandRunsItsText) {
  flow::cFlowCmd def;
  // Converted here because the command's text bypasses the `Run` helper. C1 starts at 0 and gains
  // the target's 10 HP on each run, so the same command can be run again.
  def.text = platform::Sjis("C1 = C1 + tg1.hp");
  CmdState cmd;
  cmd.def = &def;
  RunCodeCommand(*fw.runtime, runner, cmd);
  RunCodeCommand(*fw.runtime, runner, cmd);
  EXPECT_EQ(fw.world.commonVariables[1], 20);
}

}  // namespace
}  // namespace play
