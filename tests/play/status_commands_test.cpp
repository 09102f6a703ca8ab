// "ステータスの操作" and "ステータスの操作2": the operators, the targets and
// operands, HP and SP, the game's statuses and the switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "flow/flow_enums.h"
#include "platform/random.h"
#include "play/command_fixture.h"
#include "play/commands/value_op.h"

namespace play::test {
namespace {

// Both ranges feed only the ApplyOp table below. This one lets a result keep its sign, while
// kPoints has its floor at 0.
constexpr flow::StatusRange kVariables{-999999, 999999};
constexpr flow::StatusRange kPoints{0, 999999};

// ApplyOp is a plain function of its four arguments, so this test needs no world. The operator is
// worked out first and the result is clamped afterwards: 999990 + 20 gives 1000010, which ends at
// 999999.
TEST(ValueOp, EveryOperatorAndTheClampIntoTheRange) {
  struct Row {
    const char* name;
    int32_t op;
    // Both inputs are 64 bits wide because the product is formed before the clamp: 2000000000 *
    // 2000000000 is 4 * 10^18, which fits here but would overflow 32 bits and could end with the
    // wrong sign.
    int64_t current;
    int64_t operand;
    flow::StatusRange range;
    int64_t expected;
  };
  // Division truncates toward 0 and the remainder takes the sign of the current value: -7 / 2 is
  // -3, and -7 % 3 is -1. Percent takes operand percent of the current value and rounds halves
  // away from 0: 15 * 10 / 100 = 1.5 gives 2, and -1.5 gives -2. A divisor of 0 and an operator
  // number that is not known both hand back the current value.
  const Row rows[] = {
      {"set", kOpSet, 4, 5, kVariables, 5},
      {"set beyond the range", kOpSet, 4, 2000000, kVariables, 999999},
      {"add up to the maximum", kOpAdd, 999990, 20, kPoints, 999999},
      {"subtract below the minimum", kOpSubtract, 3, 5, {0, 999}, 0},
      {"a product past the maximum", kOpMultiply, 600000, 10, kPoints, 999999},
      {"a negative product", kOpMultiply, -5, 3, kVariables, -15},
      {"a product past 32 bits", kOpMultiply, 2000000000, 2000000000, kVariables, 999999},
      {"a negative product past 32 bits", kOpMultiply, -2000000000, 2000000000, kVariables, -999999},
      {"divide truncates", kOpDivide, -7, 2, kVariables, -3},
      {"divide by 0", kOpDivide, 7, 0, kVariables, 7},
      {"remainder", kOpRemainder, 7, 3, kVariables, 1},
      {"remainder of a negative value", kOpRemainder, -7, 3, kVariables, -1},
      {"remainder by 0", kOpRemainder, 7, 0, kVariables, 7},
      {"percent rounds 1.5 up", kOpPercent, 15, 10, kVariables, 2},
      {"percent rounds -1.5 down", kOpPercent, -15, 10, kVariables, -2},
      {"percent rounds 1.4 down", kOpPercent, 14, 10, kVariables, 1},
      {"an unknown operator", 9, 7, 3, kVariables, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ApplyOp(row.op, row.current, row.operand, row.range), row.expected);
  }
}

// "ステータスの操作" on a status: subject, status, operator, operand source.
flow::cFlowCmd StatusChange(int32_t subject, int32_t status, int32_t op, int32_t constant) {
  // The pairs are parameter index and value. Parameter 0 picks the kind of destination, 0 for a
  // status and 1 for a variable. Subject 0 is the character running the command, 1 and up are its
  // target slots counted from 1, and 5 is the game itself.
  return Command(flow::kCmdStatus, {{0, 0}, {3, subject}, {4, status}, {5, op}, {6, flow::kSourceConstant}, {7, constant}});
}

// "ステータスの操作" on a common (0) or stage (1) variable.
flow::cFlowCmd VariableChange(int32_t scope, int32_t index, int32_t op) {
  // The operand is left to the caller, who fills parameters 6 and up. With the source not set, the
  // command takes the constant in parameter 7, as the multiplication by 3 further down relies on.
  return Command(flow::kCmdStatus, {{0, 1}, {1, scope}, {2, index}, {5, op}});
}

TEST(ChangeStatus, HpTimesTenStopsAtTheMaximum) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // The character's own maximum has to be raised first, since HP stops there as well. Then 600000
  // * 10 = 6000000 is cut to 999999.
  c.maxHp = 999999;
  c.hp = 600000;
  fw.Run(c, StatusChange(0, flow::kStatusHp, kOpMultiply, 10));
  EXPECT_EQ(c.hp, 999999);
}

TEST(ChangeStatus, OperandsFromEverySource) {
  struct Row {
    const char* name;
    // Parameter index and value, written over the command built by VariableChange. Which indices
    // matter depends on the source in parameter 6; index 11, for example, holds the variable
    // number for character variables and for stage variables alike.
    std::vector<std::pair<size_t, int32_t>> operand;
    int32_t expected;  // common variable 3 after "＝"
  };
  const Row rows[] = {
      {"a constant", {{6, flow::kSourceConstant}, {7, 42}}, 42},
      {"a random number between equal bounds", {{6, flow::kSourceRandom}, {8, 9}, {9, 9}}, 9},
      {"a status of target 2", {{6, flow::kSourceStatus}, {12, 2}, {13, flow::kStatusMaxHp}}, 77},
      {"a character variable of the character", {{6, flow::kSourceStatus}, {12, 0}, {13, flow::kStatusCharaVar}, {11, 4}}, 31},
      {"a stage variable", {{6, flow::kSourceVariable}, {10, 1}, {11, 5}}, -8},
      {"the game's score", {{6, flow::kSourceStatus}, {12, 5}, {13, flow::kSystemScore}}, 1234},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    Character& other = fw.Place(100, 0);
    // Each source holds a different number, so an operand read from the wrong place cannot pass by
    // accident.
    other.maxHp = 77;
    // Slots are counted from 0 here but from 1 in the command, where 0 means the character itself.
    // Slot 1 is therefore the 2 in parameter 12.
    fw.runtime->SetTarget(c, 1, &other);
    c.flows.charVars[4] = 31;
    fw.world.stageVariables[5] = -8;
    fw.world.score = 1234;
    flow::cFlowCmd cmd = VariableChange(0, 3, kOpSet);
    for (const auto& [i, v] : row.operand) cmd.param[i] = v;
    fw.Run(c, cmd);
    EXPECT_EQ(fw.world.commonVariables[3], row.expected);
  }
}

// Bounds given as 4 and 2 must work like 2 and 4, with both ends included.
TEST(ChangeStatus, ARandomOperandTakesItsBoundsInEitherOrder) {
  for (const auto& [a, b] : {std::pair{2, 4}, std::pair{4, 2}}) {
    SCOPED_TRACE(a);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    // A fixed seed makes the 60 draws the same on every run, so the check that all three values
    // turn up cannot fail by chance.
    platform::SeedRandom(7);
    // Indexed by the drawn value itself, so 0 to 4 need five places.
    bool seen[5] = {};
    for (int i = 0; i < 60; ++i) {
      fw.Run(c, Command(flow::kCmdStatus, {{0, 1}, {1, 1}, {2, 0}, {5, kOpSet}, {6, flow::kSourceRandom}, {8, a}, {9, b}}));
      const int32_t v = fw.world.stageVariables[0];
      // These two must stay ASSERT and stay ahead of the write to seen: they leave the test on a
      // value out of range, which would otherwise index past the array.
      ASSERT_GE(v, 2);
      ASSERT_LE(v, 4);
      seen[v] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
  }
}

TEST(ChangeStatus, VariablesKeepTheirSignAndDivisionByARandomZeroChangesNothing) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // A negative start shows that variables are not held at 0 the way HP is: -5 * 3 has to arrive as
  // -15.
  fw.world.commonVariables[1] = -5;
  flow::cFlowCmd times = VariableChange(0, 1, kOpMultiply);
  times.param[7] = 3;
  fw.Run(c, times);
  EXPECT_EQ(fw.world.commonVariables[1], -15);

  flow::cFlowCmd divide = VariableChange(0, 1, kOpDivide);
  // The bounds in parameters 8 and 9 are not set, so the divisor is certain to be 0 and the
  // variable keeps its -15.
  divide.param[6] = flow::kSourceRandom;  // between 0 and 0
  fw.Run(c, divide);
  EXPECT_EQ(fw.world.commonVariables[1], -15);
}

TEST(ChangeStatus, AnEmptyTargetSlotChangesNothing) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // Subject 3 means slot 2, which nothing has filled. The command must not fall back on the
  // character itself, whose HP would then drop from 10 to 1.
  fw.Run(c, StatusChange(3, flow::kStatusHp, kOpSet, 1));
  EXPECT_EQ(c.hp, 10);
  // An operand read from an empty slot stops the command too.
  fw.world.commonVariables[0] = 6;
  // The destination is valid here and only the operand is missing. The 6 would turn into 0 if an
  // empty slot were read as 0, or into 10 if the character's own HP were read instead.
  flow::cFlowCmd cmd = VariableChange(0, 0, kOpSet);
  cmd.param[6] = flow::kSourceStatus;
  cmd.param[12] = 4;
  cmd.param[13] = flow::kStatusHp;
  fw.Run(c, cmd);
  EXPECT_EQ(fw.world.commonVariables[0], 6);
}

TEST(ChangeStatus, APercentageOfTheTargetsValue) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  c.flows.status.defence = 30;
  flow::cFlowCmd cmd = StatusChange(0, flow::kStatusDefence, kOpAdd, 50);
  // With this set, the operand is a percentage of the value being changed: 50 % of 30 is 15, and
  // adding it gives 45 instead of 80.
  cmd.param[14] = 1;  // 50 % of 30
  fw.Run(c, cmd);
  EXPECT_EQ(c.flows.status.defence, 45);
  // The status is held twice, in the flow status and in the definition, and the command has to
  // keep the two equal.
  EXPECT_EQ(c.def.defence, 45);
}

TEST(ChangeStatus, HpAndSpModesGaugeAndInvincibility) {
  struct Row {
    const char* name;
    int32_t status;
    int32_t mode;     // param 15
    int32_t operand;  // subtracted
    bool gauge;       // param 16
    int32_t invincibility;
    bool spareInvincible;  // param 17
    int32_t expected;
  };
  // HP and SP start at 8 of 10. Mode 0 takes the operand as points, 8 - 3 = 5. Mode 1 takes 50 %
  // of the maximum, 8 - 5 = 3. Mode 2 takes 50 % of the current value, 8 - 4 = 4. Invincibility
  // alone does not stop the loss; the value stays at 8 only when parameter 17 is set too.
  const Row rows[] = {
      {"HP, plain", flow::kStatusHp, 0, 3, false, 0, false, 5},
      {"HP, a percentage of the maximum", flow::kStatusHp, 1, 50, false, 0, false, 3},
      {"HP, a percentage of the current value", flow::kStatusHp, 2, 50, false, 0, false, 4},
      {"HP with its gauge", flow::kStatusHp, 0, 3, true, 0, false, 5},
      {"HP of an invincible character", flow::kStatusHp, 0, 3, false, 1, false, 5},
      {"HP of an invincible character that is spared", flow::kStatusHp, 0, 3, false, 1, true, 8},
      {"SP, a percentage of the maximum", flow::kStatusSp, 1, 50, true, 0, false, 3},
      {"SP of an invincible character that is spared", flow::kStatusSp, 0, 3, false, 2, true, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    c.maxHp = c.maxSp = 10;
    c.hp = c.sp = 8;
    c.flows.status.invincibility = row.invincibility;
    flow::cFlowCmd cmd = StatusChange(0, row.status, kOpSubtract, row.operand);
    cmd.param[15] = row.mode;
    cmd.param[16] = row.gauge;
    cmd.param[17] = row.spareInvincible;
    fw.Run(c, cmd);
    const bool hp = row.status == flow::kStatusHp;
    EXPECT_EQ(hp ? c.hp : c.sp, row.expected);
    const GaugeAnimation& gauge = hp ? c.hpGauge : c.spGauge;
    // The animation must run when parameter 16 asks for it and stay still otherwise, even though
    // the points change in most rows.
    EXPECT_EQ(gauge.framesLeft > 0, row.gauge);
  }
}

TEST(ChangeStatus, HpRaisedStopsAtTheCharactersMaximum) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  c.hp = 4;
  // 4 + 100 is cut to the character's own maximum of 10, well below the general limit of 999999.
  fw.Run(c, StatusChange(0, flow::kStatusHp, kOpAdd, 100));
  EXPECT_EQ(c.hp, 10);
}

TEST(ChangeStatus, TheSightBelongsToHeroesOnly) {
  CommandWorld fw;
  Character& hero = fw.Place(0, 0, 0, true);
  Character& other = fw.Place(100, 0);
  // The write is dropped for a character that is not a hero, although 5 lies within the range.
  fw.Run(other, StatusChange(0, flow::kStatusSight, kOpSet, 5));
  EXPECT_EQ(other.flows.status.sight, 0);

  fw.Run(hero, StatusChange(0, flow::kStatusSight, kOpSet, 50));
  EXPECT_EQ(hero.flows.status.sight, 40);  // its range ends at 40
  EXPECT_EQ(hero.def.sight, 40);           // the limited view is built from it

  // An operand that reads the sight of a character that is not a hero stops
  // the command.
  fw.runtime->SetTarget(hero, 0, &other);
  flow::cFlowCmd cmd = StatusChange(0, flow::kStatusDefence, kOpSet, 0);
  cmd.param[6] = flow::kSourceStatus;
  cmd.param[12] = 1;
  cmd.param[13] = flow::kStatusSight;
  // The sight of the other character is 0, so a 9 that survives proves that the command stopped
  // and did not write that 0.
  hero.flows.status.defence = 9;
  fw.Run(hero, cmd);
  EXPECT_EQ(hero.flows.status.defence, 9);
}

TEST(ChangeStatus, StoppingEaseChangesHowFastInertiaDiesAway) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  fw.Run(c, StatusChange(0, flow::kStatusStopEase, kOpSet, 50));
  EXPECT_EQ(c.flows.status.stopEase, 50);
  // The friction is derived from the ease and has to be renewed by the same command, or the old
  // inertia would stay in force: an ease of 50 gives 0.5.
  EXPECT_DOUBLE_EQ(c.friction, 0.5);
}

TEST(ChangeStatus, TheGamesStatuses) {
  struct Row {
    const char* name;
    int32_t status;
    int32_t op;
    int32_t operand;
    bool livesInfinite;
    // The limits differ by status: 100 - 5000 stops at 0 for the score, lives end at 99 and scroll
    // speeds at 480, while a scroll speed may be negative.
    int32_t expected;  // as the game status reads afterwards
  };
  const Row rows[] = {
      {"time beyond 999", flow::kSystemTime, kOpSet, 5000, false, 999},
      {"score below 0", flow::kSystemScore, kOpSubtract, 5000, false, 0},
      {"score added", flow::kSystemScore, kOpAdd, 50, false, 150},
      {"lives beyond 99", flow::kSystemLives, kOpSet, 150, false, 99},
      {"lives while infinite", flow::kSystemLives, kOpSet, 1, true, -1},
      {"horizontal scroll speed beyond 480", flow::kSystemScrollX, kOpSet, 600, false, 480},
      {"vertical scroll speed", flow::kSystemScrollY, kOpSet, -30, false, -30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    fw.world.score = 100;
    fw.world.lives = 3;
    fw.world.livesInfinite = row.livesInfinite;
    // Subject 5 addresses the game, so the character only serves to run the command.
    fw.Run(c, StatusChange(5, row.status, row.op, row.operand));
    switch (row.status) {
      case flow::kSystemTime: EXPECT_EQ(fw.world.counters.timeLeft, row.expected); break;
      case flow::kSystemScore: EXPECT_EQ(fw.world.score, row.expected); break;
      // Infinite lives read as -1, but the stored count is left at 3 and is not overwritten by the
      // command.
      case flow::kSystemLives: EXPECT_EQ(fw.world.lives, row.livesInfinite ? 3 : row.expected); break;
      // The set speed is compared, not the running one, because an axis that stands keeps its
      // running speed at 0.
      case flow::kSystemScrollX: EXPECT_DOUBLE_EQ(fw.world.scrollX.speedTenths, row.expected); break;
      case flow::kSystemScrollY: EXPECT_DOUBLE_EQ(fw.world.scrollY.speedTenths, row.expected); break;
      default: break;
    }
  }
}

TEST(ChangeStatus, AScrollSpeedTakesEffectAtOnceAndWaitsWhileTheAxisStands) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // The horizontal axis must already be scrolling, otherwise the new speed would only be stored.
  fw.world.scrollX.SetAutoScroll(true, 10, fw.world.speed.subStepsReal);
  fw.Run(c, StatusChange(5, flow::kSystemScrollX, kOpSet, 40));
  // The command gives tenths of a dot per frame and the axis moves once per sub-step: 40 tenths
  // are 4.0 dots, shared among the S sub-steps of a frame.
  EXPECT_DOUBLE_EQ(fw.world.scrollX.speed, 4.0 / fw.S());

  // The vertical axis stands: it keeps the speed without moving, and
  // starts at it when "ステータスの操作2" switches it on.
  fw.Run(c, StatusChange(5, flow::kSystemScrollY, kOpSet, 20));
  EXPECT_EQ(fw.world.scrollY.speed, 0);
  // For the game, parameter 1 names the axis, 0 horizontal and 1 vertical, and parameter 2
  // switches it on or off.
  fw.Run(c, Command(flow::kCmdStatus2, {{0, 5}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(fw.world.scrollY.autoScroll);
  EXPECT_DOUBLE_EQ(fw.world.scrollY.speed, 2.0 / fw.S());
  fw.Run(c, Command(flow::kCmdStatus2, {{0, 5}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(fw.world.scrollX.autoScroll);
  EXPECT_EQ(fw.world.scrollX.speed, 0);
  // Switching off clears the running speed only. The 40 tenths are kept, so the axis can start
  // again at them.
  EXPECT_DOUBLE_EQ(fw.world.scrollX.speedTenths, 40);
}

TEST(ChangeStatus, AsAnItemCommandItActsAtOnceOnTheCharacterThatTookTheItem) {
  CommandWorld fw;
  Character& hero = fw.Place(0, 0, 0, true);
  hero.hp = 3;
  flow::cFlowCmd heal = StatusChange(0, flow::kStatusHp, kOpAdd, 4);
  heal.listKind = 1;
  // Commands in an item's list are numbered 15 lower than those in a flow; listKind 1 marks which
  // numbering applies, so both fields must be set together.
  heal.type = static_cast<int8_t>(flow::kCmdStatus - 15);
  std::vector<flow::cFlowCmd> cmds{heal};
  EXPECT_EQ(fw.runtime->RunItemCommands(hero, cmds), 0);
  EXPECT_EQ(hero.hp, 7);
}

TEST(ChangeStatus2, TheSwitchesOfACharacter) {
  struct Row {
    const char* name;
    int32_t status;
    int32_t value;
    bool hero;
  };
  const Row rows[] = {
      {"transparent", flow::kStatus2Transparent, 1, false},
      {"facing fixed", flow::kStatus2FacingFixed, 1, false},
      {"flying, a hero", flow::kStatus2Flying, 2, true},
      {"flying, not a hero", flow::kStatus2Flying, 2, false},
      {"invincible, clamped to 2", flow::kStatus2Invincible, 5, false},
      {"scale 3", flow::kStatus2Scale, 3, false},
      {"scale 0 is taken as 1", flow::kStatus2Scale, 0, true},
      {"moves with the scroll", flow::kStatus2ScrollSync, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(64, 64, row.hero ? 0 : 1, row.hero);
    // Taken before the command, since scaling changes the width around a fixed centre: from 32 to
    // 96 dots the left edge has to move 32 dots to the left.
    const double centreX = c.CentreX();
    fw.Run(c, Command(flow::kCmdStatus2, {{0, 0}, {1, row.status}, {2, row.value}}));
    const CharacterStatus& s = c.flows.status;
    switch (row.status) {
      case flow::kStatus2Transparent:
        EXPECT_EQ(s.transparent, 1);
        EXPECT_EQ(c.def.transparent, 1);  // the drawing reads it there
        break;
      case flow::kStatus2FacingFixed: EXPECT_EQ(s.facingFixed, 1); break;
      case flow::kStatus2Flying:
        // Value 2 makes a hero hover as kFlyStop. Another character ignores the switch and keeps
        // walking.
        EXPECT_EQ(c.movementType, row.hero ? kFlyStop : kWalk);
        EXPECT_EQ(c.flying, row.hero);
        break;
      case flow::kStatus2Invincible: EXPECT_EQ(s.invincibility, 2); break;
      case flow::kStatus2Scale:
        EXPECT_EQ(c.width, 32 * std::max(1, row.value));
        EXPECT_DOUBLE_EQ(c.CentreX(), centreX);
        break;
      case flow::kStatus2ScrollSync: EXPECT_TRUE(c.carriedByScroll); break;
      default: break;
    }
  }
}

TEST(ChangeStatus2, VanishingRemovesOthersKillsHeroesAndNotesWhatOthersDid) {
  struct Row {
    const char* name;
    bool heroTarget;
    bool itself;
    int32_t notedKills;
  };
  const Row rows[] = {
      {"itself", false, true, 0},
      {"a target", false, false, 1},
      {"a hero as a target", true, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    Character& other = fw.Place(100, 0, 0, row.heroTarget);
    fw.runtime->SetTarget(c, 0, &other);
    // The other character sits in slot 0, which the command addresses as 1.
    const int32_t subject = row.itself ? 0 : 1;
    fw.Run(c, Command(flow::kCmdStatus2, {{0, subject}, {1, flow::kStatus2Vanish}}));
    Character& gone = row.itself ? c : other;
    // A hero is not taken out of the world at once: its HP drops to 0 and the object stays. Other
    // characters are marked as removed directly.
    if (row.heroTarget) {
      EXPECT_EQ(gone.hp, 0);
      EXPECT_FALSE(gone.removed);
    } else {
      EXPECT_TRUE(gone.removed);
    }
    // Only the vanishing of somebody else counts as a kill, so a character that removes itself
    // leaves the counter at 0.
    EXPECT_EQ(fw.world.counters.commandKills, row.notedKills);
  }
}

TEST(ChangeStatus2, AnEmptyTargetSlotChangesNothing) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // Slot 1 is empty. The command must neither remove its own character instead nor count a kill.
  fw.Run(c, Command(flow::kCmdStatus2, {{0, 2}, {1, flow::kStatus2Vanish}}));
  EXPECT_FALSE(c.removed);
  EXPECT_EQ(fw.world.counters.commandKills, 0);
}

}  // namespace
}  // namespace play::test
