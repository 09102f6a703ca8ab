// "アレンジ": arrangements change a parameter of the next command that
// starts, in order, by an operator and a variable, and stay in the
// character's copy of the command.

#include <gtest/gtest.h>

#include <vector>

#include "flow/flow_enums.h"
#include "play/command_fixture.h"
#include "play/commands/value_op.h"

namespace play::test {
namespace {

// These count the parameters an arrangement can reach, which is not the same as an index into the
// command's param array.
constexpr int32_t kTargetXDot = 1;  // arrange positions of "直線移動"
constexpr int32_t kAngle = 4;

// Builds the arrangement from its five parameters: the type of command aimed at, the position in
// it, the operator, and the kind and index of the variable. With noWait set, the command after it
// starts in the same flow step, so the tests below need just one FlowsOnly call to see the result.
flow::cFlowCmd Arrange(int32_t type, int32_t position, int32_t op, int32_t kind, int32_t index) {
  flow::cFlowCmd c = Command(flow::kCmdArrange, {{0, type}, {1, position}, {2, op}, {3, kind}, {4, index}});
  c.noWait = 1;
  return c;
}

// The character's own copy of command `i` of its first flow.
flow::cFlowCmd& Installed(Character& c, size_t i) { return c.flows.states[0]->def.cmds[i]; }

// The moves start with a target of 0. Setting it to variable 0 gives 10, and multiplying by
// variable 1 gives 50. The second move keeps its 0, since the arrangements are used up by the
// first.
TEST(Arrange, TwoArrangementsApplyInOrderToTheNextCommandOnly) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  c.flows.charVars[0] = 10;
  c.flows.charVars[1] = 5;
  fw.Install(c, {Flow({Arrange(flow::kCmdLinearMove, kTargetXDot, kOpSet, flow::kScopeChara, 0),
                       Arrange(flow::kCmdLinearMove, kTargetXDot, kOpMultiply, flow::kScopeChara, 1),
                       MoveCmd(flow::kCmdLinearMove, 2), MoveCmd(flow::kCmdLinearMove, 2)})});
  for (int i = 0; i < 8; ++i) fw.FlowsOnly(c);
  // Set then multiply: 50 (the other order would give 10).
  EXPECT_EQ(Installed(c, 2).move->targetXDot, 50);
  EXPECT_EQ(Installed(c, 3).move->targetXDot, 0);
  EXPECT_TRUE(c.flows.states[0]->arrangements.empty());
}

// The angle is kept within -7200 to 7200. 100 × 1000 = 100000 does not even fit the 16-bit member,
// so the clamp has to come before the value is stored. 5 ％ 50 is 2.5 and becomes 3, and a division
// by 0 leaves the angle as it was.
TEST(Arrange, TheOperatorsResultIsClampedIntoTheRangeOfThePosition) {
  struct Row {
    const char* name;
    int32_t op;
    int16_t angle;
    int32_t operand;
    int16_t expected;
  };
  for (const Row& row : {Row{"× overflowing up", kOpMultiply, 100, 1000, 7200},
                         Row{"× overflowing down", kOpMultiply, 100, -1000, -7200},
                         Row{"× within", kOpMultiply, 100, 3, 300}, Row{"＋ past the top", kOpAdd, 7000, 500, 7200},
                         Row{"÷ 0 changes nothing", kOpDivide, 90, 0, 90},
                         Row{"X ％ rounds half away from zero", kOpPercent, 5, 50, 3}}) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    // Slot 1 is used because common variable 0 is not accepted as an operand, as the next test
    // shows.
    fw.world.commonVariables[1] = row.operand;
    flow::cFlowCmd move = MoveCmd(flow::kCmdLinearMove, 2);
    move.move->angle = row.angle;
    fw.Install(c, {Flow({Arrange(flow::kCmdLinearMove, kAngle, row.op, flow::kScopeCommon, 1), move})});
    fw.FlowsOnly(c);
    EXPECT_EQ(Installed(c, 1).move->angle, row.expected);
  }
}

// An arrangement that cannot be applied is still used up: the list is empty afterwards, even when
// it was aimed at another type, so it does not wait for a later command that would match.
TEST(Arrange, AnArrangementThatDoesNotFitChangesNothing) {
  struct Row {
    const char* name;
    int32_t type;
    int32_t position;
    int32_t kind;
    int32_t index;
  };
  for (const Row& row : {Row{"aimed at another type", flow::kCmdChargeMove, kTargetXDot, flow::kScopeCommon, 1},
                         Row{"position past the list", flow::kCmdLinearMove, 6, flow::kScopeCommon, 1},
                         Row{"negative position", flow::kCmdLinearMove, -1, flow::kScopeCommon, 1},
                         Row{"common variable 0", flow::kCmdLinearMove, kTargetXDot, flow::kScopeCommon, 0},
                         Row{"stage variable past the list", flow::kCmdLinearMove, kTargetXDot, flow::kScopeStage, 10},
                         Row{"character variable past the list", flow::kCmdLinearMove, kTargetXDot,
                             flow::kScopeChara, 10},
                         Row{"unknown variable kind", flow::kCmdLinearMove, kTargetXDot, 3, 1}}) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    // Every variable holds 40, so an arrangement wrongly let through would show as 40 instead of
    // 0. With ten variables in each list, index 10 is the first one past the end.
    fw.world.commonVariables.assign(10, 40);
    fw.world.stageVariables.assign(10, 40);
    c.flows.charVars.assign(10, 40);
    fw.Install(c, {Flow({Arrange(row.type, row.position, kOpSet, row.kind, row.index),
                         MoveCmd(flow::kCmdLinearMove, 2)})});
    fw.FlowsOnly(c);
    EXPECT_EQ(Installed(c, 1).move->targetXDot, 0);
    EXPECT_TRUE(c.flows.states[0]->arrangements.empty());
  }
}

// Checks which member a position leads to and the range that member is clamped to. Position 0
// means param[1] for a graphic change, param[13] for a message and param[0] for a background. In a
// shot the ranges of the formation and movement parameters depend on the formation and movement
// chosen, hence the two settings below.
TEST(Arrange, ParameterPositionsAndTheShotsMemberRanges) {
  struct Row {
    const char* name;
    flow::cFlowCmd cmd;
    int32_t position;
    int32_t value;
    // Reads the arranged member back, widened to 64 bits so that one signature serves members of
    // different widths.
    int64_t (*read)(const flow::cFlowCmd&);
    int64_t expected;
  };
  flow::cFlowCmd shot = Cmd(flow::kCmdShot);
  shot.shot = std::make_unique<flow::cEdShot>();
  shot.shot->formation = 3;  // "落雷": its second parameter is 1 … 50
  shot.shot->moveType = 8;   // "ウェーブ": its third parameter is 0 … 359
  std::vector<Row> rows;
  rows.push_back({"graphic change picture", Command(flow::kCmdGraphic, {{1, 5}}), 0, 500,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.param[1]; }, 119});
  rows.push_back({"message ID", Command(flow::kCmdMessage, {}), 0, 2000,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.param[13]; }, 999});
  // The one row that goes below its range: -3 is raised to the lowest layer, 1.
  rows.push_back({"background layer", Command(flow::kCmdBackground, {{0, 2}}), 0, -3,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.param[0]; }, 1});
  // Formation 3 limits its second parameter to 50, so 80 is cut to 50.
  rows.push_back({"shot formation parameter", shot, 3, 80,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.shot->formationParam[1]; }, 50});
  rows.push_back({"shot movement parameter", shot, 17, 400,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.shot->moveParam[2]; }, 359});
  rows.push_back({"shot power", shot, 27, 2000000,
                  [](const flow::cFlowCmd& c) -> int64_t { return c.shot->power; }, 999999});
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    Character& c = fw.Place(0, 0);
    c.flows.charVars[2] = row.value;
    const int type = row.cmd.FlowType();
    // The arranged command waits, so the flow does not run it twice.
    row.cmd.time = 10;
    fw.Install(c, {Flow({Arrange(type, row.position, kOpSet, flow::kScopeChara, 2), row.cmd})});
    fw.FlowsOnly(c);
    EXPECT_EQ(row.read(Installed(c, 1)), row.expected);
  }
}

// An item's commands run without a flow, so their arrangements are kept on the character in
// itemArrangements instead of in a flow state. The change is written into the command list passed
// in, which is why the test reads cmds afterwards.
TEST(Arrange, AnItemsArrangementChangesTheNextCommandOfItsList) {
  CommandWorld fw;
  Character& hero = fw.Place(0, 0, 1, true);
  fw.world.commonVariables[3] = 42;
  // Only the command's own type is shifted to the item numbering. The type an arrangement aims at
  // is a parameter and stays in the flow numbering, and the two must still match.
  auto asItem = [](flow::cFlowCmd c) {
    c.listKind = 1;
    c.type = static_cast<int8_t>(c.type - flow::kItemTypeOffset);
    return c;
  };
  std::vector<flow::cFlowCmd> cmds = {
      asItem(Arrange(flow::kCmdGraphic, 0, kOpSet, flow::kScopeCommon, 3)),
      asItem(Command(flow::kCmdGraphic, {{0, 1}, {1, 5}})),
      asItem(Command(flow::kCmdGraphic, {{0, 1}, {1, 6}})),
  };
  fw.runtime->RunItemCommands(hero, cmds);
  EXPECT_EQ(cmds[1].param[1], 42);
  EXPECT_EQ(cmds[2].param[1], 6);
  // Both graphic commands run, so the picture left on the hero is that of the second, 6, and not
  // the arranged 42.
  EXPECT_EQ(hero.def.graphic, 6);
  EXPECT_TRUE(hero.flows.itemArrangements.empty());
}

}  // namespace
}  // namespace play::test
