// Commands cleaned after reading: parameter counts, project-list indices,
// sword times, test-only flows.
#include <gtest/gtest.h>

#include <vector>

#include "data/record_io.h"
#include "flow/cmd_types.h"
#include "flow/flow_record.h"
#include "flow/game_read_context.h"
#include "flow/read_context.h"

namespace flow {
namespace {

// Checks the cleaning that commands, shots and carried flows get after reading, and the comparison
// of two values. SmallProject supplies the size of each project list, PlayerReadContext turns the
// sizes into a read context, and NormaliseCommand uses it to fit parameter counts, repair indices
// and set sword times. With a default context only the parameter count is fitted. Some tests save
// a record and load it with the context instead, because shot repairs and the dropping of
// test-only flows are checked as part of reading.
ProjectLists SmallProject() {
  ProjectLists lists;
  lists.animations = 5;
  lists.animeSets = 3;
  lists.effects = 4;
  lists.charaEffects = 4;
  lists.screenEffects = 4;
  lists.pictures = 6;
  lists.sounds = 20;
  lists.music = 7;
  lists.swordTimes = {12, 30000};
  return lists;
}

// A list kind of 0 takes the flow numbering of types and 1 the item numbering, which lies
// kItemTypeOffset lower. Time, sound, sub-records and carried flows keep their defaults until a
// test sets them.
cFlowCmd Command(int8_t listKind, int8_t type, std::vector<int32_t> params) {
  cFlowCmd c;
  c.listKind = listKind;
  c.type = type;
  c.param = std::move(params);
  return c;
}

TEST(Normalise, ParametersResizedToWhatTheTypeKeeps) {
  struct Case {
    const char* name;
    int8_t listKind, type;
    size_t given, want;
  };
  const Case cases[] = {
      {"3 given, 8 kept", 0, kCmdEffect, 3, 8},
      {"20 given, 2 kept", 0, kCmdMusic, 20, 2},
      {"movement keeps none", 0, kCmdLinearMove, 4, 0},
      {"flow control", 0, kCmdFlowControl, 1, 4},
      {"item flow change keeps 2", 1, 1, 7, 2},
      {"item message", 1, kCmdMessage - kItemTypeOffset, 0, 18},
      {"item type 0", 1, 0, 3, 0},
      {"outside the flow numbering", 0, 40, 6, 6},   // nothing runs it; kept as stored
      {"outside the item numbering", 1, 25, 6, 6},
      {"negative type", 0, -3, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filling with 7 lets the loop below tell kept values from padding: with 3 given and 8 kept,
    // it expects three 7s and then five zeros.
    cFlowCmd cmd = Command(c.listKind, c.type, std::vector<int32_t>(c.given, 7));
    NormaliseCommand(cmd, FlowReadContext{});
    ASSERT_EQ(cmd.param.size(), c.want);
    for (size_t i = 0; i < cmd.param.size(); ++i) EXPECT_EQ(cmd.param[i], i < c.given ? 7 : 0) << i;
  }
}

TEST(Normalise, IndicesIntoProjectLists) {
  const ProjectLists lists = SmallProject();
  const FlowReadContext context = PlayerReadContext(&lists, false, 0);
  struct Case {
    const char* name;
    int8_t listKind, type;
    int32_t param0, want;
  };
  // An index is valid from 0 up to the count less one. With 7 pieces of music, 6 stays while 7 and
  // -1 both become 1. The other lists here also fall back to 1, except anime sets, which fall back
  // to 0. The last row keeps 1000 because that parameter points into no list.
  const Case cases[] = {
      {"music at its count", 0, kCmdMusic, 7, 1},
      {"music negative", 0, kCmdMusic, -1, 1},
      {"music in range", 0, kCmdMusic, 6, 6},
      {"animation", 0, kCmdAnime, 5, 1},
      {"effect", 0, kCmdEffect, 4, 1},
      {"chara effect", 0, kCmdCharaEffect, 3, 3},
      {"screen effect", 0, kCmdScreenEffect, 9, 1},
      {"picture", 0, kCmdPicture, 6, 1},
      {"sound", 0, kCmdSound, 20, 1},
      {"anime set falls back to 0", 0, kCmdAnimeSet, 3, 0},
      {"anime set in range", 0, kCmdAnimeSet, 2, 2},
      {"item music", 1, kCmdMusic - kItemTypeOffset, 7, 1},
      {"not an index", 0, kCmdGameWait, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFlowCmd cmd = Command(c.listKind, c.type, {c.param0});
    NormaliseCommand(cmd, context);
    EXPECT_EQ(cmd.param[0], c.want);
  }

  // The animation and sound held by the command itself are checked too, and these fall back to 0
  // where a parameter would fall back to 1. With 5 animations and 20 sounds, 5 and -2 are out of
  // range, 19 is the last valid sound and 20 is one too far.
  cFlowCmd cmd = Command(0, kCmdWait, {});
  cmd.anime = 5;
  cmd.sound = 19;
  NormaliseCommand(cmd, context);
  EXPECT_EQ(cmd.anime, 0);
  EXPECT_EQ(cmd.sound, 19);
  cmd.anime = -2;
  cmd.sound = 20;
  NormaliseCommand(cmd, context);
  EXPECT_EQ(cmd.anime, 0);
  EXPECT_EQ(cmd.sound, 0);
}

TEST(Normalise, WithoutAProjectNothingIsRepaired) {
  // Without lists there is no count to hold 99 against, so it stays, but the three values are
  // still cut to the two that music keeps.
  cFlowCmd cmd = Command(0, kCmdMusic, {99, 1, 5});
  cmd.anime = 300;
  NormaliseCommand(cmd, FlowReadContext{});
  EXPECT_EQ(cmd.param, (std::vector<int32_t>{99, 1}));
  EXPECT_EQ(cmd.anime, 300);
}

TEST(Normalise, SwordTakesItsTypesTime) {
  const ProjectLists lists = SmallProject();
  const FlowReadContext context = PlayerReadContext(&lists, false, 0);
  struct Case {
    int8_t swordType;
    int8_t wantType;
    int16_t wantTime;
  };
  // The time comes from the list {12, 30000} and replaces the 3 set below. Type 1 gets 9999
  // because the time is capped there. Types 2 and -1 are outside the list, so the type is first
  // reset to 0 and the time is then taken from entry 0.
  const Case cases[] = {{0, 0, 12}, {1, 1, 9999}, {2, 0, 12}, {-1, 0, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.swordType});
    cFlowCmd cmd = Command(0, kCmdSword, {});
    cmd.time = 3;
    cmd.shot = std::make_unique<cEdShot>();
    cmd.shot->moveType = c.swordType;
    NormaliseCommand(cmd, context);
    EXPECT_EQ(cmd.shot->moveType, c.wantType);
    EXPECT_EQ(cmd.time, c.wantTime);
  }
  // With no sword types the type still falls back to 0, but there is no entry to take a time from,
  // so the command keeps its own.
  ProjectLists noSwords = SmallProject();
  noSwords.swordTimes.clear();
  const FlowReadContext none = PlayerReadContext(&noSwords, false, 0);
  cFlowCmd cmd = Command(0, kCmdSword, {});
  cmd.time = 3;
  cmd.shot = std::make_unique<cEdShot>();
  cmd.shot->moveType = 1;
  NormaliseCommand(cmd, none);
  EXPECT_EQ(cmd.shot->moveType, 0);
  EXPECT_EQ(cmd.time, 3);
}

TEST(Normalise, ShotHitEffectAndScale) {
  const ProjectLists lists = SmallProject();
  const FlowReadContext context = PlayerReadContext(&lists, false, 0);
  for (int16_t effect : {4, -1, 3}) {
    cEdShot shot;
    shot.hitEffect = effect;
    shot.scale = -3;
    // The shot is repaired while it is read, so it goes through bytes with the context handed to
    // the loader. Four effects make 3 the last valid index; 4 and -1 become 0.
    std::string bytes = data::SaveDataToBytes(shot);
    cEdShot read;
    ASSERT_TRUE(data::LoadDataFromBytes(read, bytes, &context).ok());
    EXPECT_EQ(read.hitEffect, effect == 3 ? 3 : 0) << effect;
    EXPECT_EQ(read.scale, 1);
  }
}

TEST(Normalise, CarriedFlowsAreNormalisedToo) {
  const ProjectLists lists = SmallProject();
  const FlowReadContext context = PlayerReadContext(&lists, false, 0);
  cFlowCmd outer = Command(0, kCmdFlowControl, {});
  outer.flows.resize(1);
  // Music 50 is past the count of 7 and two of the four values are surplus, so both repairs have
  // to reach this inner command through the outer one.
  outer.flows[0].cmds.push_back(Command(0, kCmdMusic, {50, 1, 1, 1}));
  NormaliseCommand(outer, context);
  EXPECT_EQ(outer.flows[0].cmds[0].param, (std::vector<int32_t>{1, 1}));
}

TEST(Normalise, TestOnlyFlowsDroppedOutsideTestPlay) {
  auto flows = [] {
    std::vector<cFlow> list(4);
    for (size_t i = 0; i < list.size(); ++i) list[i].flowId = static_cast<int8_t>(i + 1);
    // One flow is marked with 1 and another with 2, so any test for exactly 1 would leave flow 4
    // in the list.
    list[1].testOnly = 1;
    list[3].testOnly = 2;
    return list;
  };
  std::vector<cFlow> list = flows();
  DropTestOnlyFlows(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].flowId, 1);
  EXPECT_EQ(list[1].flowId, 3);

  // The flows a command carries, by how the player was started.
  struct Case {
    bool launchedByEditor;
    int32_t setting7;
    size_t kept;
  };
  // The marked flows are dropped only when neither condition holds; the editor launch or a setting
  // of 1 is enough to keep all four.
  const Case cases[] = {{false, 0, 2}, {true, 0, 4}, {false, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.launchedByEditor << " " << c.setting7);
    cFlowCmd cmd = Command(1, 1, {0, 0});
    cmd.flows = flows();
    const std::string bytes = data::SaveDataToBytes(cmd);
    const FlowReadContext context = PlayerReadContext(nullptr, c.launchedByEditor, c.setting7);
    cFlowCmd read;
    ASSERT_TRUE(data::LoadDataFromBytes(read, bytes, &context).ok());
    EXPECT_EQ(read.flows.size(), c.kept);
  }
}

TEST(Normalise, ListsOfTheGameDatabases) {
  data::ProjectDatabases db;
  db.animes.resize(4);
  db.bgms.resize(2);
  db.swordTypes.resize(2);
  // The time of a sword type adds up one value per frame: three frames of 5 give 15, and the
  // second type, which has no frames, gives 0.
  db.swordTypes[0].frames.resize(3);
  for (auto& frame : db.swordTypes[0].frames) frame.swordFrameValues[9] = 5;
  const ProjectLists lists = ListsOfDatabases(db);
  EXPECT_EQ(lists.animations, 4);
  EXPECT_EQ(lists.music, 2);
  EXPECT_EQ(lists.sounds, 0);
  EXPECT_EQ(lists.swordTimes, (std::vector<int64_t>{15, 0}));

  // The installed context is what GameFlowReadContext returns from here on, so this call must come
  // before its use below. With no editor launch and a setting of 0, it also drops test-only flows.
  InstallGameReadContext(db, false, 0);
  cFlowCmd sword = Command(0, kCmdSword, {});
  sword.shot = std::make_unique<cEdShot>();
  NormaliseCommand(sword, GameFlowReadContext());
  EXPECT_EQ(sword.time, 15);
  EXPECT_TRUE(GameFlowReadContext().dropTestOnly);
}

TEST(Compare, AllComparisons) {
  struct Case {
    int8_t compare;
    int64_t left, right;
    bool want;
  };
  // Comparison 6 holds when left is a multiple of right, and 7 when it is not: -9 is a multiple of
  // 3, and 5 is not. Nothing can be divided by a right value of 0, so there 6 gives true and 7
  // gives false. The numbers 8 and -1 name no comparison and give false.
  const Case cases[] = {
      {0, 3, 3, true},  {1, 3, 3, false}, {2, 3, 3, true},   {3, 2, 3, true},   {4, 3, 3, false},
      {5, 2, 3, true},  {6, -9, 3, true}, {6, 5, 0, true},   {6, 5, 3, false},  {7, 5, 0, false},
      {7, -5, 3, true}, {7, 6, 3, false}, {8, 1, 1, false},  {-1, 1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareValues(c.compare, c.left, c.right), c.want)
        << int{c.compare} << " " << c.left << " " << c.right;
  }
}

}  // namespace
}  // namespace flow
