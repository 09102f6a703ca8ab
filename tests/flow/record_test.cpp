// Flows written at the current version read back byte for byte; sub-records
// follow their presence flags; copies own their sub-records; damaged input
// fails cleanly.
#include <gtest/gtest.h>

#include <string>

#include "data/record_io.h"
#include "flow/cmd_types.h"
#include "flow/flow_record.h"
#include "flow/read_context.h"
#include "versioned_bytes.h"

namespace flow {
namespace {

using testing::Le32;

// A flow using every part of the format: conditions, key steps, commands with
// each sub-record, a text, parameters, and carried flows with commands.
cFlow RichFlow() {
  cFlow f;
  f.flowId = 3;
  f.group = 2;
  f.condMode = 1;
  f.condLatch = 1;
  f.trigger = kTriggerHitChara;
  f.takeOther = 1;
  f.takeOtherSlot = 2;
  f.keyGap = 10;
  f.keyLevel = 1;
  f.memo = "\x83\x81\x83\x82";  // Shift-JIS "メモ"
  cCond c;
  c.kind = kCondDistance;
  c.value = -5;
  c.rightIndex = 300;
  c.distanceMode = kDistanceCircle;
  f.conds = {c, cCond()};
  cKeyCond k;
  k.minFrames = 2;
  k.maxFrames = 30;
  // The list gets one entry per key, all ignored, before a single key is set, so the stored list
  // has its full length.
  k.keys.assign(kKeyCount, kKeyIgnored);
  k.keys[2] = kKeyHeld;
  f.keys = {k};

  cFlowCmd move;
  move.type = kCmdLinearMove;
  move.time = 12;
  move.move = std::make_unique<cEdMove>();
  move.move->brake = 0.25;
  move.move->targetSlot = 3;
  cFlowCmd shot;
  shot.type = kCmdShot;
  shot.sound = 4;
  shot.shot = std::make_unique<cEdShot>();
  shot.shot->formationParam = {1, -2, 3};
  // A value below the range of an int16 shows that the power is stored in a wider type and keeps
  // its sign.
  shot.shot->power = -70000;
  shot.shot->attackIndex = 9;
  cFlowCmd control;
  control.type = kCmdFlowControl;
  // The parameter lists in this flow have the length their type keeps: 4 here, 18 for the message
  // and 2 for the item flow change. A read would otherwise cut or pad them, and the bytes written
  // again would differ.
  control.param = {2, 2, 5, 1};
  control.condList = std::make_unique<cCondList>();
  control.condList->enabled = 1;
  control.condList->conds = {c};
  cFlowCmd message;
  message.type = kCmdMessage;
  message.text = "hello\nworld";
  message.param.assign(18, 1);
  cFlowCmd change;
  change.listKind = 1;
  change.type = 1;
  change.param = {1, 3};
  cFlow carried;
  carried.trigger = kTriggerAlways;
  carried.cmds = {message};
  change.flows = {carried, carried};
  // The braces copy each command, sub-records included, so building this list already relies on
  // the deep copy of cFlowCmd.
  f.cmds = {move, shot, control, message, change};
  return f;
}

TEST(FlowRecord, RoundTripAtTheCurrentVersionIsByteForByte) {
  cFlow flow = RichFlow();
  const std::string first = data::SaveDataToBytes(flow);
  cFlow read;
  ASSERT_TRUE(data::LoadDataFromBytes(read, first).ok());
  // Equal bytes alone would not reveal a field that both writing and reading leave out, so the
  // checks below compare some values directly.
  EXPECT_EQ(data::SaveDataToBytes(read), first);
  EXPECT_EQ(read.memo, flow.memo);
  ASSERT_EQ(read.cmds.size(), 5u);
  EXPECT_DOUBLE_EQ(read.cmds[0].move->brake, 0.25);
  EXPECT_EQ(read.cmds[1].shot->power, -70000);
  EXPECT_EQ(read.cmds[2].condList->conds.size(), 1u);
  EXPECT_EQ(read.cmds[4].flows.size(), 2u);
  EXPECT_EQ(read.cmds[4].flows[1].cmds[0].text, "hello\nworld");
}

TEST(FlowRecord, ThePlayerKeepsNoNotes) {
  const ProjectLists lists;
  const FlowReadContext context = PlayerReadContext(&lists, true, 0);
  cFlow flow = RichFlow();
  flow.cmds.clear();  // the lists would repair the commands' indices
  const std::string bytes = data::SaveDataToBytes(flow);
  cFlow read;
  ASSERT_TRUE(data::LoadDataFromBytes(read, bytes, &context).ok());
  EXPECT_EQ(read.memo, "");
  // With the memo cleared in the source as well, equal bytes show that the note is the only thing
  // the player's context removed.
  flow.memo.clear();
  EXPECT_EQ(data::SaveDataToBytes(read), data::SaveDataToBytes(flow));
}

TEST(FlowRecord, SubRecordsFollowTheirPresenceFlags) {
  cFlowCmd bare;
  bare.type = kCmdWait;
  const std::string bytes = data::SaveDataToBytes(bare);
  cFlowCmd into;
  // The target starts with all three sub-records while the bytes mark each as absent, so the read
  // has to remove them and not just skip them.
  into.move = std::make_unique<cEdMove>();
  into.shot = std::make_unique<cEdShot>();
  into.condList = std::make_unique<cCondList>();
  ASSERT_TRUE(data::LoadDataFromBytes(into, bytes).ok());
  EXPECT_EQ(into.move, nullptr);
  EXPECT_EQ(into.shot, nullptr);
  EXPECT_EQ(into.condList, nullptr);

  // A flag of any non-zero value means present; the writer stores 1.
  cFlowCmd withMove;
  withMove.move = std::make_unique<cEdMove>();
  std::string stored = data::SaveDataToBytes(withMove);
  const size_t flagAt = 4 + 4 + 12 + 4 + 4;  // header, member count, members, string count, empty text
  // Confirms that the offset, 28 bytes in, still hits the flag of the move. If the layout changes,
  // the test stops here and does not patch some other field.
  ASSERT_EQ(stored.substr(flagAt, 4), Le32(1));
  stored.replace(flagAt, 4, Le32(7));
  cFlowCmd read;
  ASSERT_TRUE(data::LoadDataFromBytes(read, stored).ok());
  ASSERT_NE(read.move, nullptr);
  // A new cEdMove starts with speed 10, so this shows that the record behind the patched flag was
  // read from the right place.
  EXPECT_EQ(read.move->speed, 10);
  EXPECT_EQ(data::SaveDataToBytes(read), data::SaveDataToBytes(withMove));
}

TEST(FlowRecord, CopiesOwnTheirSubRecords) {
  cFlow flow = RichFlow();
  cFlow copy = flow;
  // The edits reach a sub-record, a list inside a sub-record and a command in a carried flow, so a
  // pointer shared at any of these depths would change the original too.
  copy.cmds[0].move->speed = 99;
  copy.cmds[2].condList->conds.clear();
  copy.cmds[4].flows[0].cmds[0].text = "changed";
  EXPECT_EQ(flow.cmds[0].move->speed, 10);
  EXPECT_EQ(flow.cmds[2].condList->conds.size(), 1u);
  EXPECT_EQ(flow.cmds[4].flows[0].cmds[0].text, "hello\nworld");
  cFlowCmd assigned;
  // The target owns a shot and the source does not, so the assignment has to release it as well as
  // copy the move.
  assigned.shot = std::make_unique<cEdShot>();
  assigned = flow.cmds[0];
  EXPECT_EQ(assigned.shot, nullptr);
  ASSERT_NE(assigned.move, nullptr);
  EXPECT_NE(assigned.move.get(), flow.cmds[0].move.get());
  EXPECT_EQ(data::SaveDataToBytes(assigned), data::SaveDataToBytes(flow.cmds[0]));
}

// A command carrying one flow, `depth` times over.
cFlow Nested(int depth) {
  cFlow flow;
  // The innermost flow counts as the first level, so the loop wraps it one time less than the
  // depth: a depth of 3 wraps twice. Each step copies the whole chain built so far, which makes
  // the work grow with the square of the depth.
  for (int i = 0; i < depth - 1; ++i) {
    cFlowCmd cmd;
    cmd.listKind = 1;
    cmd.type = 1;
    cmd.flows = {flow};
    cFlow outer;
    outer.cmds = {cmd};
    flow = outer;
  }
  return flow;
}

TEST(FlowRecord, NestingIsLimited) {
  struct Case {
    int depth;
    data::LoadStatus status;
  };
  // Projects nest carried flows far less than 256 levels; such files are valid.
  const Case cases[] = {{17, data::LoadStatus::Ok},
                        {256, data::LoadStatus::Ok},
                        {kMaxFlowNesting, data::LoadStatus::Ok},
                        {kMaxFlowNesting + 1, data::LoadStatus::BadContent}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const cFlow stored = Nested(c.depth);
    cFlow copy = stored;  // copies and writes recurse as deep as reads
    cFlow read;
    // Writing has no limit of its own: a chain one level too deep is still saved, and the error
    // comes from reading it back.
    const data::LoadResult result = data::LoadDataFromBytes(read, data::SaveDataToBytes(copy));
    EXPECT_EQ(result.status, c.status);
    if (!result.ok()) {
      EXPECT_STREQ(result.what, kFlowsTooDeep);
      continue;
    }
    // The count starts at 1 for the outer flow and adds one for each carried flow on the way down.
    // The loop tests for an empty list before it takes the first element, since the innermost flow
    // has no commands.
    int depth = 1;
    for (const cFlow* f = &read; !f->cmds.empty() && !f->cmds[0].flows.empty(); f = &f->cmds[0].flows[0]) ++depth;
    EXPECT_EQ(depth, c.depth);
  }
  // The limit is per read: a later read starts from the top again.
  cFlow deepest = Nested(kMaxFlowNesting);
  cFlow read;
  EXPECT_TRUE(data::LoadDataFromBytes(read, data::SaveDataToBytes(deepest)).ok());
}

TEST(FlowRecord, DamagedInputFailsWithoutCrashing) {
  cFlow plain;
  plain.trigger = 1;
  const std::string good = data::SaveDataToBytes(plain);
  // header, members (count + 10 bytes), strings (count + one empty text)
  const size_t lists = 4 + 4 + 10 + 4 + 4;
  // The 12 bytes after the offset are the counts of conditions, keys and commands, each 0 here.
  // The cases below cut the bytes at this offset, so a changed layout must stop the test first.
  ASSERT_EQ(good.size(), lists + 12);
  cFlowCmd emptyCmd;
  const std::string cmd = data::SaveDataToBytes(emptyCmd);  // ends with the two counts
  // The last 8 bytes are the count of carried flows and then that of parameters; the command cases
  // put their own counts in their place.
  const std::string cmdHead = cmd.substr(0, cmd.size() - 8);
  struct Case {
    const char* name;
    bool command;  // the bytes are a command's, else a flow's
    std::string bytes;
    data::LoadStatus want;
  };
  // A count is checked before its elements are read, so a huge one gives CountTooLarge and not
  // Truncated. "ends inside a list" keeps the first count whole and only two of the four bytes of
  // the second.
  const Case cases[] = {
      {"negative conditions", false, good.substr(0, lists) + Le32(-1) + Le32(0) + Le32(0),
       data::LoadStatus::NegativeCount},
      {"negative keys", false, good.substr(0, lists) + Le32(0) + Le32(-5) + Le32(0), data::LoadStatus::NegativeCount},
      {"huge commands", false, good.substr(0, lists) + Le32(0) + Le32(0) + Le32(0x7fffffff),
       data::LoadStatus::CountTooLarge},
      {"ends inside a list", false, good.substr(0, lists + 6), data::LoadStatus::Truncated},
      {"negative parameters", true, cmdHead + Le32(0) + Le32(-2), data::LoadStatus::NegativeCount},
      {"negative carried flows", true, cmdHead + Le32(-1) + Le32(0), data::LoadStatus::NegativeCount},
      {"huge parameters", true, cmdHead + Le32(0) + Le32(1 << 30), data::LoadStatus::CountTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFlow flow;
    cFlowCmd command;
    // The cast gives both branches a common base type; a command and a flow could not otherwise be
    // the two results of one conditional.
    data::DataRecord& record = c.command ? static_cast<data::DataRecord&>(command) : flow;
    EXPECT_EQ(data::LoadDataFromBytes(record, c.bytes).status, c.want);
  }
}

}  // namespace
}  // namespace flow
