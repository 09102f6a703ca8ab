// "ループ" expanded when flows are installed.

#include <gtest/gtest.h>

#include "play/flow/loop_expansion.h"
#include "play/flow_fixture.h"

namespace play {
namespace {

using test::Cmd;

// Commands named by their time; a loop is (n, k).
flow::cFlowCmd Named(int16_t name) { return Cmd(flow::kCmdWait, name); }
// A nonzero listKind builds the loop as an item's command list stores it: its type is then less by
// kItemTypeOffset, and FlowType() must still report kCmdLoop for it.
flow::cFlowCmd Loop(int32_t n, int32_t k, int8_t listKind = 0) {
  flow::cFlowCmd c = Cmd(flow::kCmdLoop);
  c.listKind = listKind;
  if (listKind != 0) c.type = flow::kCmdLoop - flow::kItemTypeOffset;
  c.param = {n, k};
  return c;
}

// A loop left in the list shows as -1, which no expected row holds, so a loop that is not removed
// fails the comparison.
std::vector<int> Names(const std::vector<flow::cFlowCmd>& cmds) {
  std::vector<int> out;
  for (const auto& c : cmds) out.push_back(c.FlowType() == flow::kCmdLoop ? -1 : c.time);
  return out;
}

TEST(Loops, RepeatTheCommandsAfterThemAndDisappear) {
  struct Row {
    const char* name;
    std::vector<flow::cFlowCmd> cmds;
    std::vector<int> expected;
  };
  // In the nested row the outer loop repeats the three commands after it, the inner loop among
  // them: 1, Loop(2, 1), 2 comes twice. Each inner loop then doubles its 2, giving 1, 2, 2, 1, 2,
  // 2.
  const Row rows[] = {
      {"three times two", {Loop(3, 2), Named(1), Named(2), Named(3)}, {1, 2, 1, 2, 1, 2, 3}},
      {"more than follow", {Named(9), Loop(2, 5), Named(1), Named(2)}, {9, 1, 2, 1, 2}},
      {"once", {Loop(1, 2), Named(1), Named(2)}, {1, 2}},
      {"nothing to repeat", {Named(1), Loop(4, 0), Named(2)}, {1, 2}},
      {"last in the list", {Named(1), Loop(4, 3)}, {1}},
      {"item numbering", {Loop(2, 1, 1), Named(1)}, {1, 1}},
      {"nested", {Loop(2, 3), Named(1), Loop(2, 1), Named(2)}, {1, 2, 2, 1, 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<flow::cFlowCmd> cmds = row.cmds;
    ExpandLoops(cmds);
    EXPECT_EQ(Names(cmds), row.expected);
  }
}

// Whole passes of two commands are added up to the limit, so at most two places stay free. The
// command after the repeated ones must survive the cut.
TEST(Loops, AHugeCountStopsAtTheCommandLimit) {
  std::vector<flow::cFlowCmd> cmds = {Loop(2147483647, 2), Named(1), Named(2), Named(3)};
  ExpandLoops(cmds);
  EXPECT_LE(cmds.size(), kMaxExpandedCommands);
  EXPECT_GE(cmds.size(), kMaxExpandedCommands - 2);
  EXPECT_EQ(cmds.back().time, 3);
}

TEST(Loops, AreExpandedWhenFlowsAreInstalled) {
  test::FlowWorld fw({"....", "####"});
  Character& c = fw.Add(0, 0);
  fw.Install(c, {test::Flow({Loop(3, 1), Named(2)})});
  const FlowState& r = *c.flows.states[0];
  ASSERT_EQ(r.cmds.size(), 3u);
  // Two tenths of a second are 12 sub-steps at one sub-step a frame.
  for (const CmdState& cmd : r.cmds) EXPECT_EQ(cmd.duration, 12);
  // Each state points into the flow's own command list, so that list must hold the expanded
  // commands too.
  EXPECT_EQ(r.cmds[2].def, &r.def.cmds[2]);
}

}  // namespace
}  // namespace play
