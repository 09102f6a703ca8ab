// Flows, conditions and commands of older files read with today's values.
#include <gtest/gtest.h>

#include <vector>

#include "flow/cmd_types.h"
#include "flow/flow_record.h"
#include "versioned_bytes.h"

namespace flow {
namespace {

using testing::BytesAt;
using testing::ReadAt;

// Checks that flows, conditions, commands and shots stored by older versions come back with
// today's values. Most tests fill a record with old numbers, let BytesAt lay it out as the given
// version does, and pass the bytes to ReadAt, which applies that version's conversions. BytesAt
// converts no numbering, so the input columns of a table are in the old numbering and the want
// columns in the current one. CommandParameters and CommandSubRecords call UpgradeCommand on a
// command in memory instead, which shows the rules without layout or normalisation. The last test
// sends commands through the whole read.
TEST(FlowUpgrade, TriggersAndGroupsByVersion) {
  struct Case {
    uint32_t version;
    int8_t trigger, group;
    int8_t wantTrigger, wantGroup;
  };
  // The renumberings run from oldest to newest, and the results depend on that order. At 131
  // trigger 10 is too low for the first one and then moves up two to 12; with the second one
  // first, it would reach 12 early and end at 13. Likewise 16 must become 18 before the third one
  // can take it to 21. Boundary rows pair the last version a rule touches with the first it leaves
  // alone, such as 163 and 164 for trigger 5.
  const Case cases[] = {
      {131, 11, 0, 14, 0},   // 12 after the first renumbering, 14 after the second
      {131, 10, 0, 12, 0},   // below 11: only the second renumbering
      {132, 11, 0, 13, 0},
      {163, 5, 0, 7, 0},
      {163, 4, 0, 4, 0},
      {164, 5, 0, 5, 0},
      {163, 16, 0, 21, 0},   // 18 after the second renumbering, 21 after the third
      {761, 18, 0, 21, 0},
      {762, 18, 0, 18, 0},
      {162, 1, 3, 1, 0},     // a group is kept only by "常時"
      {162, 0, 3, 0, 3},
      {163, 1, 3, 1, 3},
      {808, 11, 2, 11, 2},
  };
  for (const Case& c : cases) {
    // The cast makes the trigger print as a number, since a stream writes an int8_t as a
    // character.
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " trigger " << int{c.trigger});
    cFlow stored;
    stored.trigger = c.trigger;
    stored.group = c.group;
    cFlow read;
    ASSERT_EQ(ReadAt(read, BytesAt(stored, c.version), c.version), data::LoadStatus::Ok);
    EXPECT_EQ(read.trigger, c.wantTrigger);
    EXPECT_EQ(read.group, c.wantGroup);
  }
}

TEST(FlowUpgrade, FieldsOfLaterVersionsKeepTheirDefaultsInOlderFiles) {
  cFlow stored;
  // The values set here differ from the defaults, so a 0 after the read at 761 cannot have come
  // from the input.
  stored.takeOther = 1;
  stored.takeOtherSlot = 3;
  stored.keyGap = 7;
  stored.keyLevel = 1;
  stored.memo = "note";
  cFlow read;
  ASSERT_EQ(ReadAt(read, BytesAt(stored, 761), 761), data::LoadStatus::Ok);
  EXPECT_EQ(read.takeOther, 0);
  EXPECT_EQ(read.takeOtherSlot, 0);
  EXPECT_EQ(read.keyGap, 7);  // read from the right place after the missing fields
  EXPECT_EQ(read.keyLevel, 1);
  EXPECT_EQ(read.memo, "note");
  cFlow old;
  // From the layout of 675 the same memo comes back empty, while 761 still returned it.
  ASSERT_EQ(ReadAt(old, BytesAt(stored, 675), 675), data::LoadStatus::Ok);
  EXPECT_EQ(old.memo, "");
}

TEST(FlowUpgrade, Conditions) {
  struct Case {
    const char* name;
    uint32_t version;
    cCond in;
    cCond want;
  };
  // Fields that are not passed here keep their defaults in both in and want, and the loop below
  // does not compare them.
  auto cond = [](int8_t kind, int8_t leftSubject, int8_t leftStatus, int8_t leftKind, int8_t rightSource,
                 int8_t rightSubject, int8_t rightStatus, int8_t compare) {
    cCond c;
    c.kind = kind;
    c.leftSubject = leftSubject;
    c.leftStatus = leftStatus;
    c.leftKind = leftKind;
    c.rightSource = rightSource;
    c.rightSubject = rightSubject;
    c.rightStatus = rightStatus;
    c.compare = compare;
    return c;
  };
  // Several rules can hit one row. "old kind 5" becomes kind 7, the distance kind, and then also
  // gets right source 1 and right subject 1 from the distance rule that applies at 745 but no
  // longer at 746. In "status 10 at 167" both sides go from 10 to 11 by the rule below 168 and to
  // 12 by the one below 203. In "left variable" the left kind 1 and right source 3 mean that
  // neither 10 is a status, so both stay.
  const Case cases[] = {
      // Kinds 5 and up moved by two; kind 6 on "on a block" flipped its comparison.
      {"old kind 5", 159, cond(5, 0, 0, 0, 0, 0, 0, 0), cond(7, 0, 0, 0, 1, 1, 0, 0)},
      {"old kind 4 stays", 159, cond(4, 0, 2, 0, 0, 0, 0, 1), cond(4, 0, 2, 0, 0, 0, 0, 1)},
      {"kind 6 on block", 160, cond(6, 0, 2, 0, 0, 0, 0, 0), cond(6, 0, 2, 0, 0, 0, 0, 1)},
      {"kind 6 facing", 160, cond(6, 0, 1, 0, 0, 0, 0, 0), cond(6, 0, 1, 0, 0, 0, 0, 0)},
      // Status 10 and up moved below 168, status 5 and up below 203; the old
      // system subject 2 is left alone, then becomes 5.
      {"status 10 at 167", 167, cond(4, 0, 10, 0, 2, 1, 10, 0), cond(4, 0, 12, 0, 2, 1, 12, 0)},
      {"status 5 at 202", 202, cond(4, 0, 5, 0, 2, 0, 4, 0), cond(4, 0, 6, 0, 2, 0, 4, 0)},
      {"system at 167", 167, cond(4, 2, 10, 0, 2, 2, 10, 0), cond(4, 5, 10, 0, 2, 5, 10, 0)},
      {"left variable", 167, cond(4, 0, 10, 1, 3, 0, 10, 0), cond(4, 0, 10, 1, 3, 0, 10, 0)},
      {"status2 at 209", 209, cond(5, 0, 6, 0, 0, 0, 0, 0), cond(5, 0, 7, 0, 0, 0, 0, 0)},
      {"status2 system at 209", 209, cond(5, 2, 6, 0, 0, 0, 0, 0), cond(5, 5, 6, 0, 0, 0, 0, 0)},
      // The old single target is "ターゲット1".
      {"target at 766", 766, cond(4, 1, 3, 0, 2, 2, 3, 0), cond(4, 1, 3, 0, 2, 5, 3, 0)},
      {"808 unchanged", 808, cond(4, 2, 10, 0, 2, 2, 10, 0), cond(4, 2, 10, 0, 2, 2, 10, 0)},
      // Distance: subject, marker display and marker switches set by version.
      {"distance at 656", 656, cond(7, 3, 4, 2, 0, 0, 0, 0), cond(7, 0, 4, 0, 1, 1, 0, 0)},
      {"distance at 745", 745, cond(7, 3, 4, 2, 0, 0, 0, 0), cond(7, 3, 4, 2, 1, 1, 0, 0)},
      {"distance at 746", 746, cond(7, 3, 4, 2, 0, 0, 0, 0), cond(7, 3, 4, 2, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // BytesAt takes a non-const reference because it registers the record's fields, so the const
    // case is copied first.
    cCond stored = c.in;
    cCond read;
    ASSERT_EQ(ReadAt(read, BytesAt(stored, c.version), c.version), data::LoadStatus::Ok);
    EXPECT_EQ(read.kind, c.want.kind);
    EXPECT_EQ(read.leftSubject, c.want.leftSubject);
    EXPECT_EQ(read.leftStatus, c.want.leftStatus);
    EXPECT_EQ(read.leftKind, c.want.leftKind);
    EXPECT_EQ(read.rightSource, c.want.rightSource);
    EXPECT_EQ(read.rightSubject, c.want.rightSubject);
    EXPECT_EQ(read.rightStatus, c.want.rightStatus);
    EXPECT_EQ(read.compare, c.want.compare);
  }
}

TEST(FlowUpgrade, ConditionsBefore110SkipTwoValuesAndKeepDefaults) {
  cCond stored;
  stored.kind = 1;
  stored.value = 77;
  stored.randomMin = 5;  // not stored before 110
  stored.index = 12;
  stored.compare = 3;
  stored.clampRight = 1;
  stored.distanceMode = 6;
  // Kept in a variable so that its length can be checked as well: 4 bytes of member count, 14 of
  // members and 4 of string count make 22.
  const std::string bytes = BytesAt(stored, 109);
  cCond read;
  ASSERT_EQ(ReadAt(read, bytes, 109), data::LoadStatus::Ok);
  EXPECT_EQ(read.value, 77);
  EXPECT_EQ(read.randomMin, 0);
  // The fields from here on lie behind the two skipped int16, so their values show that the reader
  // stepped over exactly four bytes.
  EXPECT_EQ(read.index, 12);
  EXPECT_EQ(read.compare, 3);
  EXPECT_EQ(read.clampRight, 1);
  EXPECT_EQ(read.distanceMode, 6);
  // kind, value, two skipped int16, index, compare, clampRight, distanceMode
  EXPECT_EQ(bytes.size(), 4u + 1 + 4 + 2 + 2 + 2 + 1 + 1 + 1 + 4);
}

// The parameter rules alone (the normalisation then cuts or pads to what the
// type keeps).
TEST(FlowUpgrade, CommandParameters) {
  struct Case {
    const char* name;
    uint32_t version;
    int8_t listKind, type;
    std::vector<int32_t> params;
    // In files below 734 the flow types from 25 up in this table, and item type 22, come out one
    // higher; the lower types keep their number.
    int8_t wantType;
    std::vector<int32_t> want;
  };
  // In "target 188" one zero goes in after the second value and, as in "target 766", another in
  // front, so {1, 2, 3} starts as {0, 1, 2, 0, 3}. In the status rows, index 3 holds the subject
  // and index 4 the status of the first pair, indices 12 and 13 those of the second: at 167 the
  // statuses 10 and 12 each rise twice, to 12 and 14. With subject 2 the status stays and only the
  // subject changes, to 5.
  const Case cases[] = {
      {"stage clear 144", 144, 0, 17, {2, 5}, 17, {3, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"stage clear 721", 721, 0, 17, {1}, 17, {1}},
      {"sound 165", 165, 0, 35, {4}, 36, {4, 1}},  // renumbered at 734,
      {"status 167", 167, 0, 22, {0, 0, 0, 1, 10, 0, 2, 0, 0, 0, 0, 0, 1, 12},
       22, {0, 0, 0, 1, 12, 0, 2, 0, 0, 0, 0, 0, 1, 14}},
      {"status system 167", 167, 0, 22, {0, 0, 0, 2, 10, 0, 2, 0, 0, 0, 0, 0, 2, 12},
       22, {0, 0, 0, 5, 10, 0, 2, 0, 0, 0, 0, 0, 5, 12}},
      {"status 202", 202, 0, 22, {0, 0, 0, 0, 5}, 22, {0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"target 188", 188, 0, 21, {1, 2, 3}, 21, {0, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"target 766", 766, 0, 21, {1, 2, 3}, 21, {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"effect 194", 194, 0, 29, {7, 8, 9, 10}, 30, {7, 0, 8}},
      {"chara summon 202", 202, 0, 14, {1, 2}, 14, {}},
      {"flow control 202", 202, 0, 16, {1, 2, 3, 4, 5}, 16, {1, 2, 3, 0}},
      {"status2 209", 209, 0, 23, {0, 6}, 23, {0, 7}},
      {"status2 system 209", 209, 0, 23, {2, 6}, 23, {5, 6}},
      {"take item 218", 218, 0, 25, {3, 5}, 26, {3, 6}},
      {"take item at limit", 218, 0, 25, {3, 119}, 26, {3, 119}},
      {"message 545", 545, 0, 19, {7}, 19, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}},
      {"message 546", 546, 0, 19, {3}, 19, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {"code 725", 725, 0, 37, {0, 0}, 38, {11, 0, 0, 0, 0}},
      {"code 726", 726, 0, 37, {11, 2, 0, 0, 0}, 38, {11, 5, 0, 0, 0}},  // raised past 1, 2 and 3
      {"code 726 high", 726, 0, 37, {11, 14, 0, 0, 0}, 38, {11, 21, 0, 0, 0}},
      {"code 726 other", 726, 0, 37, {3, 14}, 38, {3, 14}},
      {"arrange 733", 733, 0, 37, {24}, 38, {25}},
      {"arrange 733 low", 733, 0, 37, {23}, 38, {23}},
      {"item arrange 733", 733, 1, 22, {24}, 23, {25}},
      {"item below 24", 733, 1, 8, {2, 6}, 8, {5, 6}},  // item "ステータスの操作2": the 767 rule
      {"turn 766", 766, 0, 9, {4}, 9, {10}},
      {"turn 766 low", 766, 0, 9, {3}, 9, {3}},
      {"808 unchanged", 808, 0, 22, {0, 0, 0, 2, 10}, 22, {0, 0, 0, 2, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFlowCmd cmd;
    cmd.listKind = c.listKind;
    cmd.type = c.type;
    cmd.param = c.params;
    UpgradeCommand(cmd, c.version);
    EXPECT_EQ(cmd.type, c.wantType);
    EXPECT_EQ(cmd.param, c.want);
  }
}

TEST(FlowUpgrade, CommandSubRecords) {
  cFlowCmd shot;
  shot.type = kCmdShot;
  shot.shot = std::make_unique<cEdShot>();
  shot.shot->graphic = 5;
  UpgradeCommand(shot, 219);
  EXPECT_EQ(shot.shot->graphic, 6);

  cFlowCmd charge;
  charge.type = kCmdChargeMove;
  charge.move = std::make_unique<cEdMove>();
  // Each field starts away from its expected value, so the three checks below can pass only if the
  // rule changed it.
  charge.move->angle = 30;
  charge.move->anglePerClone = 5;
  charge.move->mirrorAngle = 0;
  UpgradeCommand(charge, 513);
  EXPECT_EQ(charge.move->angle, 0);
  EXPECT_EQ(charge.move->anglePerClone, 0);
  EXPECT_EQ(charge.move->mirrorAngle, 1);

  // Modes 2 and 3 become 5 and 6, while mode 1 keeps its number.
  for (int8_t mode : {1, 2, 3}) {
    cFlowCmd warp;
    warp.type = kCmdWarp;
    warp.move = std::make_unique<cEdMove>();
    warp.move->mode = mode;
    UpgradeCommand(warp, 766);
    EXPECT_EQ(warp.move->mode, mode > 1 ? mode + 3 : mode);
  }

  cFlowCmd noShot;  // a rule on a missing sub-record does nothing
  noShot.type = kCmdShot;
  UpgradeCommand(noShot, 100);
  EXPECT_EQ(noShot.shot, nullptr);
}

TEST(FlowUpgrade, ShotRecordByVersion) {
  cEdShot stored;
  stored.mirrorAngle = 1;
  stored.moveType = 5;
  stored.scrollSync = 0;
  // The two options differ so that the table can tell them apart: up to 196 shotOpt22 comes back
  // as 4, the value of shotOpt21, and from 211 as its own 9.
  stored.shotOpt21 = 4;
  stored.shotOpt22 = 9;
  stored.accel = 3;
  stored.pierceChars = 1;
  stored.pierceBlockChars = 0;
  stored.aimSubject = 2;
  stored.scale = 0;
  stored.power = 1234;
  struct Case {
    uint32_t version;
    int8_t mirrorAngle, shotOpt22, scrollSync;
    int16_t accel;
    int8_t pierceBlockChars, aimSubject;
  };
  // Reading down a column shows from which listed version the stored value comes through:
  // mirrorAngle from 196, scrollSync from 212, accel from 635, pierceBlockChars from 670 and
  // aimSubject at 808.
  const Case cases[] = {
      {157, 0, 4, 1, 0, 1, 0},
      {196, 1, 4, 1, 0, 1, 0},
      {211, 1, 9, 1, 0, 1, 0},  // stored 0, set for a homing type
      {212, 1, 9, 0, 0, 1, 0},
      {635, 1, 9, 0, 3, 1, 0},
      {670, 1, 9, 0, 3, 0, 0},
      {808, 1, 9, 0, 3, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdShot read;
    read.accel = 50;  // a field a version does not store keeps the value it had
    ASSERT_EQ(ReadAt(read, BytesAt(stored, c.version), c.version), data::LoadStatus::Ok);
    EXPECT_EQ(read.mirrorAngle, c.mirrorAngle);
    EXPECT_EQ(read.shotOpt22, c.shotOpt22);
    EXPECT_EQ(read.scrollSync, c.scrollSync);
    EXPECT_EQ(read.accel, c.accel);
    EXPECT_EQ(read.pierceBlockChars, c.pierceBlockChars);
    EXPECT_EQ(read.aimSubject, c.aimSubject);
    // The stored scale is 0, yet it reads as 1 in each listed version, because the repair of the
    // scale does not depend on the version.
    EXPECT_EQ(read.scale, 1);
    EXPECT_EQ(read.power, 1234);
  }
}

// A whole command of an old file: the rules, then the normalisation.
TEST(FlowUpgrade, CommandReadFromAnOldFile) {
  cFlowCmd stored;
  stored.type = 21;  // "ターゲットの設定" at 188 held 15 values
  // Distinct values make each move visible. After the two inserted zeros, 10 and 11 sit at indices
  // 11 and 12 and are replaced by 0 and 1; 12 and 13 follow, and 14 and 15 are lost, leaving a 0
  // in the last of the 16 places.
  stored.param = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  cFlowCmd read;
  ASSERT_EQ(ReadAt(read, BytesAt(stored, 188), 188), data::LoadStatus::Ok);
  EXPECT_EQ(read.param, (std::vector<int32_t>{0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}));

  // Before 764 no condition list is stored: "フローの操作" gets a disabled one.
  for (int8_t type : {16, 17}) {
    // The lists on both sides start enabled, so an enabled list after the read would be a leftover
    // and not a new one.
    cFlowCmd old;
    old.type = type;
    old.condList = std::make_unique<cCondList>();
    old.condList->enabled = 1;
    cFlowCmd into;
    into.condList = std::make_unique<cCondList>();  // whatever it held before
    into.condList->enabled = 1;
    ASSERT_EQ(ReadAt(into, BytesAt(old, 763), 763), data::LoadStatus::Ok);
    if (type == 16) {
      // This has to be an ASSERT, since the next two checks dereference the pointer.
      ASSERT_NE(into.condList, nullptr);
      EXPECT_EQ(into.condList->enabled, 0);
      EXPECT_TRUE(into.condList->conds.empty());
    } else {
      EXPECT_EQ(into.condList, nullptr);
    }
  }
}

}  // namespace
}  // namespace flow
