// The stage record and its file: layout, round trip, end marker, upgrades of
// older files and normalisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <thread>

#include "data/record_io.h"
#include "defs/stage_file.h"
#include "flow/read_context.h"
#include "platform/text.h"
#include "defs/stage_test_util.h"

namespace defs {
namespace {

using testing::Hero;
using testing::StageBytesAt;

// Builds stages in memory, turns them into file bytes, reads those back into a fresh StageData and
// compares the members. Current files come from SaveDataToBytes or are laid out piece by piece,
// older ones from StageBytesAt, and ReadStageBytes is the reader for whole stages. Because the
// target is a newly made stage, a member the file does not store shows either its default or the
// value the upgrade gives it. The tests share no state beyond the two builders here; the flow
// built first goes both into a palette character and into the placed character that inherits it,
// so the two agree.
flow::cFlow WalkFlow() {
  flow::cFlow f;
  f.trigger = 0;
  f.flowId = 1;
  f.conds.resize(1);
  f.conds[0].kind = 1;
  f.conds[0].value = 3;
  f.cmds.resize(1);
  f.cmds[0].time = 5;
  return f;
}

// A stage holding every kind of record the file stores.
StageData FullStage() {
  StageData s;
  s.note = platform::Sjis("試験ステージ");
  s.width = 40;
  s.height = 20;
  s.reserved1 = 7;
  s.scrollLeft = 3;
  s.gravity = 0.5;
  s.speedLevel = 15;
  s.bgm = 2;
  s.Collision(kItemWidth) = 20;
  s.Collision(kHeroBoxDisplayColour0) = 3;
  s.statusItems = {1, 0, 1, 0, 1};
  s.deleteAreaCharacters.leftOn = 1;
  s.deleteAreaCharacters.left = 4;

  // Entry 0 is reset to the empty entry on reading, so the test data starts at index 1. Anything
  // set in entry 0 would be lost and the round trip would differ.
  s.blockPalette.resize(3);
  s.blockPalette[1].graphic = 3;
  s.blockPalette[1].memo = platform::Sjis("地面");
  s.blockPalette[2].graphic = 4;
  s.blockPalette[2].appearConditions.resize(1);
  s.charaPalette.resize(3);
  s.charaPalette[2].graphic = 9;
  s.charaPalette[2].flows.push_back(WalkFlow());
  s.itemPalette.resize(3);
  s.itemPalette[1].graphic = 1;
  s.itemPalette[1].commands.resize(1);
  s.itemPalette[1].commands[0].listKind = 1;

  Placed<BlockData> ground;
  ground.paletteKind = kStagePalette;
  ground.paletteIndex = 1;
  ground.inherit[2] = 1;  // the picture from palette entry 1
  // Same picture as blockPalette[1], which the link inherits. The value expected after the read is
  // therefore 3 whether it comes from the record or from the palette.
  ground.graphic = 3;
  ground.column = 5;
  ground.row = 19;
  s.blocks.push_back(ground);
  Placed<BlockData> wall;
  wall.graphic = 2;
  wall.column = 0;
  wall.row = 18;
  s.blocks.push_back(wall);
  s.charas.push_back(Hero(2, 18));
  Placed<CharaData> walker;
  walker.paletteKind = kStagePalette;
  walker.paletteIndex = 2;
  walker.inherit[36] = 1;  // the flows from palette entry 2
  walker.graphic = 9;
  walker.flows.push_back(WalkFlow());
  // An index into the placed items, so it depends on the coin pushed below being items[0].
  walker.heldItem = 0;
  walker.column = 10;
  walker.row = 18;
  s.charas.push_back(walker);
  Placed<ItemData> coin;
  coin.graphic = 1;
  coin.column = 12;
  coin.row = 17;
  s.items.push_back(coin);

  s.backgrounds.resize(2);
  s.backgrounds[1].picture = "sky.bmp";
  s.backgrounds[1].rateX = 0.25;
  s.backgrounds[1].followY = 1;
  s.backgrounds[1].offsetY = -3.5;
  // A current file keeps its own message count, so three stay three; older files are brought to a
  // fixed count instead.
  s.messages.resize(3);
  s.messages[2].message = platform::Sjis("ようこそ\n");
  return s;
}

TEST(StageFile, RoundTripKeepsEveryRecordByteForByte) {
  StageData stage = FullStage();
  const std::string first = data::SaveDataToBytes(stage);
  // Guards the substr below, which throws if its start lies past the end of the string.
  ASSERT_GE(first.size(), 8u);
  // The end marker with its low byte first: 15 CD 5B 07 is 0x075BCD15, or 123456789.
  EXPECT_EQ(first.substr(first.size() - 4), std::string("\x15\xCD\x5B\x07", 4));

  StageData back;
  ASSERT_TRUE(ReadStageBytes(back, first).ok());
  // Comparing a second save covers all stored values, also those not named below. The member
  // checks that follow are still needed: a reader and writer that swapped two fields in the same
  // way would give equal bytes.
  EXPECT_EQ(data::SaveDataToBytes(back), first);

  EXPECT_EQ(back.note, stage.note);
  EXPECT_EQ(back.reserved1, 7);
  EXPECT_EQ(back.statusItems, (std::vector<int32_t>{1, 0, 1, 0, 1}));
  EXPECT_EQ(back.deleteAreaCharacters.left, 4);
  // FullStage leaves this area alone, so 10 is a new stage's default that has gone through the
  // file.
  EXPECT_EQ(back.deleteAreaShots.bottom, 10);
  EXPECT_EQ(back.Collision(kItemWidth), 20);
  ASSERT_EQ(back.blockPalette.size(), 3u);
  EXPECT_EQ(back.blockPalette[2].appearConditions.size(), 1u);
  EXPECT_EQ(back.blocks[0].paletteKind, kStagePalette);
  EXPECT_EQ(back.blocks[0].graphic, 3);
  // The size checks before an index are ASSERTs, so a short list ends the test instead of being
  // read past its end.
  ASSERT_EQ(back.charas.size(), 2u);
  ASSERT_EQ(back.charas[1].flows.size(), 1u);
  EXPECT_EQ(back.charas[1].flows[0].cmds.size(), 1u);
  EXPECT_EQ(back.items[0].column, 12);
  EXPECT_EQ(back.itemPalette[1].commands.size(), 1u);
  ASSERT_EQ(back.backgrounds.size(), 2u);
  EXPECT_EQ(back.backgrounds[1].picture, "sky.bmp");
  EXPECT_EQ(back.backgrounds[1].offsetY, -3.5);
  ASSERT_EQ(back.messages.size(), 3u);
  EXPECT_EQ(back.messages[2].message, stage.messages[2].message);
  EXPECT_EQ(back.FindHero(), 0);
}

// The file laid out item by item; placed records carry an int32 in front
// that is ignored whatever it holds.
TEST(StageFile, ReadsTheTopLevelLayoutAndIgnoresPlacementTags) {
  StageData stage;
  stage.width = 30;
  stage.height = 15;
  stage.statusItems = {0, 1, 1, 1, 0};
  Placed<BlockData> block;
  block.graphic = 2;
  block.column = 7;
  block.row = 9;
  Placed<CharaData> hero = Hero(3, 4);
  Placed<ItemData> item;
  item.column = 11;
  BackgroundLayer layer;
  layer.picture = "far.bmp";
  StageMessage message;
  message.message = "hello";

  // Nothing below writes a version, although a stage file starts with one, so it has to come with
  // the opened writer.
  data::Writer out = data::OpenWriteData();
  stage.WriteGeneric(out);
  data::WriteNumberArray(stage.statusItems, out);
  // Each area gets its own position as its distance, which makes a wrong order visible: the
  // character area comes first and must read back 0, the shot area comes fifth and must read back
  // 4.
  for (int i = 0; i < 5; ++i) StageArea::AllSides(i).WriteGeneric(out);
  {
    // The palettes are written with the stage's own palettes bound to the stream. The context is
    // declared before the binding because locals are destroyed in reverse order, so it outlives
    // the binding that points to it.
    const ReadContext own = stage.WithOwnPalettes(ReadContext());
    data::ScopedStreamContext<data::Writer> bind(out, &own);
    data::WriteRecordArray(stage.blockPalette, out);
    data::WriteRecordArray(stage.charaPalette, out);
    data::WriteRecordArray(stage.itemPalette, out);
  }
  // Each placed list is a count, then for each record the ignored int32 and the record itself. The
  // three tags differ in size and sign, so a reader that gave them a meaning would be likely to
  // fail.
  out.WriteInt32(1);
  out.WriteInt32(0x7777);
  // Column and row are expected back below although just the BlockData writer is called, so the
  // position belongs to what that writer stores.
  block.BlockData::Write(out);
  out.WriteInt32(1);
  out.WriteInt32(-5);
  hero.CharaData::Write(out);
  out.WriteInt32(1);
  out.WriteInt32(123);
  item.ItemData::Write(out);
  out.WriteInt32(1);
  layer.Write(out);
  out.WriteInt32(1);
  message.Write(out);
  out.WriteInt32(kStageEndMarker);

  StageData back;
  const data::LoadResult result = ReadStageBytes(back, out.bytes());
  ASSERT_TRUE(result.ok()) << data::DescribeLoadResult(result);
  EXPECT_EQ(back.width, 30);
  EXPECT_EQ(back.statusItems, stage.statusItems);
  EXPECT_EQ(back.deleteAreaCharacters.left, 0);
  EXPECT_EQ(back.deleteAreaShots.left, 4);
  ASSERT_EQ(back.blocks.size(), 1u);
  EXPECT_EQ(back.blocks[0].column, 7);
  EXPECT_EQ(back.blocks[0].row, 9);
  ASSERT_EQ(back.charas.size(), 1u);
  EXPECT_EQ(back.FindHero(), 0);
  ASSERT_EQ(back.items.size(), 1u);
  EXPECT_EQ(back.items[0].column, 11);
  // No size check stands before this, so at() is used: an empty list throws instead of being read
  // out of bounds.
  EXPECT_EQ(back.backgrounds.at(0).picture, "far.bmp");
  EXPECT_EQ(back.messages.at(0).message, "hello");
}

TEST(StageFile, EndMarkerIsTestedFrom174On) {
  struct Case {
    uint32_t version;
    int32_t marker;
    bool loads;
  };
  // StageBytesAt writes the marker from the version that stores it on, so the marker in the 172
  // row never reaches the bytes. The last refused row holds a wrong value other than 0, which
  // shows that the exact number is compared.
  const Case kCases[] = {
      {172, 0, true},                   // no marker stored
      {173, 0, true},                   // stored but not tested
      {173, kStageEndMarker, true},
      {174, 0, false},
      {174, kStageEndMarker, true},
      {808, 987654321, false},
      {808, kStageEndMarker, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " marker " << c.marker);
    StageData stage;
    const std::string bytes = StageBytesAt(stage, c.version, c.marker);
    StageData back;
    const data::LoadResult result = ReadStageBytes(back, bytes);
    EXPECT_EQ(result.ok(), c.loads) << data::DescribeLoadResult(result);
    if (!c.loads) {
      // The status is checked too, so that a failure of another kind does not pass for a refused
      // marker.
      EXPECT_EQ(result.status, data::LoadStatus::BadContent);
    }
  }
}

TEST(StageFile, DerivedValuesFollowTheHitTestLevel) {
  struct Case {
    int32_t level;
    int32_t s;
    double e;
  };
  // Columns are the level, the sub-steps and the top speed. Levels 11 to 19 use level - 10
  // sub-steps at a fixed speed of 60; the others use the level itself and six times it. Level 15
  // gives 5 sub-steps and speed 60, hence 60 / 5 = 12 per sub-step, gravity 0.8 / 25 = 0.032 and 8
  // * 5 = 40 air frames. Levels below 1 count as 1.
  const Case kCases[] = {{1, 1, 6},   {10, 10, 60}, {11, 1, 60}, {15, 5, 60},
                         {19, 9, 60}, {20, 20, 120}, {25, 25, 150},
                         {0, 1, 6},   {-4, 1, 6},    // damaged: no division by zero
                         {INT32_MAX, INT32_MAX, 6.0 * INT32_MAX}};  // damaged: the air time holds at the int limit
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    StageData stage;
    stage.speedLevel = c.level;
    stage.gravity = 0.8;
    // Stored derived values are ignored: a read recomputes them.
    stage.subSteps = 99;
    stage.maxSpeed = 1;
    stage.airFrames = 3;
    StageData back;
    ASSERT_TRUE(ReadStageBytes(back, StageBytesAt(stage, 808)).ok());
    // The level is kept as stored even when damaged: 0 stays 0 and just the values derived from it
    // are computed as for level 1.
    EXPECT_EQ(back.speedLevel, c.level);
    EXPECT_EQ(back.subSteps, c.s);
    EXPECT_EQ(back.subStepsReal, c.s);
    // One factor is widened to double first, since squaring INT32_MAX as an int would overflow.
    EXPECT_EQ(back.subStepsSquared, double(c.s) * c.s);
    EXPECT_EQ(back.maxSpeed, c.e);
    EXPECT_DOUBLE_EQ(back.gravityPerSubStep, 0.8 / (double(c.s) * c.s));
    EXPECT_DOUBLE_EQ(back.maxSpeedPerSubStep, c.e / c.s);
    // Eight times the sub-steps is formed in 64 bits and then capped, because for INT32_MAX the
    // product does not fit an int32.
    EXPECT_EQ(back.airFrames, std::min<int64_t>(int64_t{8} * c.s, INT32_MAX));
  }
}

TEST(StageFile, OlderFilesAreUpgraded) {
  StageData stage;
  // Four different sizes, so a box copied from the wrong source or with width and height exchanged
  // is noticed.
  stage.Collision(kHeroKind0WalkWidth) = 21;
  stage.Collision(kHeroKind0WalkHeight) = 22;
  stage.Collision(kCharaKind0WalkWidth) = 23;
  stage.Collision(kCharaKind0WalkHeight) = 24;
  stage.statusItems = {1, 1, 1};
  // These four switches hold the opposite of what the version 154 read must give, so a value taken
  // over from the stage cannot pass by chance.
  stage.bgmOption = 0;
  stage.keepBgm = 1;
  stage.showReadyCaption = 1;
  stage.showStatusBar = 0;

  {
    SCOPED_TRACE("version 154");
    StageData back;
    // The same stage can be written at several versions in turn, because the helper registers its
    // fields for the old version and puts the current registration back afterwards. The marker
    // argument has no effect at 154.
    ASSERT_TRUE(ReadStageBytes(back, StageBytesAt(stage, 154, 0, 20)).ok());
    EXPECT_EQ(back.Collision(kHeroKind0FlyWidth), 21);  // copies of the walking boxes
    EXPECT_EQ(back.Collision(kHeroKind0FlyHeight), 22);
    EXPECT_EQ(back.Collision(kCharaKind0FlyWidth), 23);
    EXPECT_EQ(back.Collision(kCharaKind0FlyHeight), 24);
    for (CollisionField f : {kHeroKind0WalkAlign, kHeroKind0FlyAlign, kCharaKind0WalkAlign, kCharaKind0FlyAlign}) {
      EXPECT_EQ(back.Collision(f), 0) << f;
    }
    EXPECT_EQ(back.Collision(kCharaBodyWalkHeight), 30);  // the values before 200
    EXPECT_EQ(back.Collision(kCharaBodyFlyHeight), 30);
    EXPECT_EQ(back.Collision(kCharaBodyFlyAlign), 1);
    EXPECT_EQ(back.Collision(kHeroBoxDisplayColour0), 5);
    EXPECT_EQ(back.bgmOption, 1);
    EXPECT_EQ(back.keepBgm, 0);
    EXPECT_EQ(back.showStatusBar, 1);
    EXPECT_EQ(back.showReadyCaption, 0);
    // Three stored switches are filled up to five with 0, not with the 1 a new stage has.
    EXPECT_EQ(back.statusItems, (std::vector<int32_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(back.messages.size(), kStageMessageCount);
  }
  {
    SCOPED_TRACE("version 753 and 754");
    StageData back753, back754;
    ASSERT_TRUE(ReadStageBytes(back753, StageBytesAt(stage, 753, kStageEndMarker, 1200)).ok());
    // Up to 753 the stored count does not decide the size: 20 messages at 154 and 1200 at 753 both
    // end at kStageMessageCount. From 754 the stored 20 is kept.
    EXPECT_EQ(back753.messages.size(), kStageMessageCount);
    ASSERT_TRUE(ReadStageBytes(back754, StageBytesAt(stage, 754, kStageEndMarker, 20)).ok());
    EXPECT_EQ(back754.messages.size(), 20u);
    EXPECT_EQ(back754.showReadyCaption, 1);
    EXPECT_EQ(back754.Collision(kHeroKind0FlyWidth), 16);  // stored since 155
  }
}

TEST(StageFile, AreasOlderThan125StoreOnlyTheLeftSwitch) {
  StageData stage;
  stage.deleteAreaShots = StageArea::AllSides(6);
  StageData back;
  ASSERT_TRUE(ReadStageBytes(back, StageBytesAt(stage, 124)).ok());
  EXPECT_EQ(back.deleteAreaShots.leftOn, 1);
  EXPECT_EQ(back.deleteAreaShots.left, 6);
  // A new stage has 10 here, so 6 shows that the distances are read even though the other switches
  // are not.
  EXPECT_EQ(back.deleteAreaShots.bottom, 6);
  // The other switches keep a new stage's values.
  EXPECT_EQ(back.deleteAreaShots.rightOn, 1);
  // This area's right side is off by default while that of the shot area is on, so the two checks
  // cover a kept default of each kind.
  EXPECT_EQ(back.deleteAreaCharacters.rightOn, 0);
}

TEST(StageFile, BackgroundLayersOfEveryLayout) {
  // Starts a layer file by hand with its version. What follows is the member count, the members,
  // the text count and the texts.
  auto header = [](uint32_t version) {
    data::Writer out;
    out.WriteValue(version);
    return out;
  };
  {
    SCOPED_TRACE("below 61");
    data::Writer out = header(60);
    out.WriteInt32(5);
    // The first three values are the fill switch, the colour and the layer. The last two, 111 and
    // 222, must not turn up as an offset, which is why offsetX is checked for 0.
    for (int32_t v : {1, 40, 1, 111, 222}) out.WriteInt32(v);
    out.WriteInt32(1);
    data::WriteString(out, "old.bmp");
    BackgroundLayer layer;
    ASSERT_TRUE(data::LoadDataFromBytes(layer, out.bytes()).ok());
    EXPECT_EQ(layer.fillColour, 1);
    EXPECT_EQ(layer.colour, 40);
    EXPECT_EQ(layer.layer, 1);
    EXPECT_EQ(layer.visible, 1);
    EXPECT_EQ(layer.rateX, 0.1);
    EXPECT_EQ(layer.offsetX, 0);
    EXPECT_EQ(layer.picture, "old.bmp");
  }
  {
    SCOPED_TRACE("61");
    data::Writer out = header(61);
    // Nine members: three ints, two doubles and four ints. The rates are 8 bytes wide, so the
    // count gives the number of members, not their size.
    out.WriteInt32(9);
    for (int32_t v : {0, 16, 0}) out.WriteInt32(v);
    out.WriteValue(0.5);
    out.WriteValue(0.75);
    for (int32_t v : {1, 0, 333, 444}) out.WriteInt32(v);
    out.WriteInt32(1);
    data::WriteString(out, "mid.bmp");
    BackgroundLayer layer;
    ASSERT_TRUE(data::LoadDataFromBytes(layer, out.bytes()).ok());
    EXPECT_EQ(layer.rateX, 0.5);
    EXPECT_EQ(layer.rateY, 0.75);
    EXPECT_EQ(layer.followX, 1);
    EXPECT_EQ(layer.offsetX, 0);
    EXPECT_EQ(layer.picture, "mid.bmp");
  }
  {
    SCOPED_TRACE("62 and later");
    BackgroundLayer layer;
    layer.visible = 0;
    layer.offsetX = 12.5;
    layer.followX = 1;
    layer.picture = "new.bmp";
    const std::string bytes = data::SaveDataToBytes(layer);
    // In order: version, member count, ten members at 4 bytes, 4 more for each double, text count,
    // text length, and 8 bytes for the 7 characters of the name and one closing byte. The sum is
    // 80.
    EXPECT_EQ(bytes.size(), 4u + 4 + 10 * 4 + 4 * 4 + 4 + 4 + 8);  // ten members, four of them doubles
    BackgroundLayer back;
    ASSERT_TRUE(data::LoadDataFromBytes(back, bytes).ok());
    EXPECT_EQ(back.visible, 0);
    EXPECT_EQ(back.offsetX, 12.5);
    EXPECT_EQ(back.picture, "new.bmp");
  }
}

TEST(StageFile, NormalizeRepairsSettingsAndPalettes) {
  struct ScrollCase {
    int32_t width, height, left, right, top, bottom;
    int32_t wantLeft, wantRight, wantTop, wantBottom;
  };
  // Each limit is lowered to an upper bound and never raised: left to width - 20, right to width -
  // 1, top to height - 15, bottom to height - 1. For 30 by 20 these are 10, 29, 5 and 19, so a
  // left of 15 becomes 10. For 10 by 10 the left bound is -10, which lowers even a stored 0.
  const ScrollCase kScroll[] = {
      {30, 20, 15, 40, 9, 25, 10, 29, 5, 19},  // clamped into the stage
      {30, 20, 4, 12, 2, 8, 4, 12, 2, 8},      // inside: unchanged
      {10, 10, 0, 0, 0, 0, -10, 0, -5, 0},     // a small stage lowers them below 0
      // Extreme stored sizes hold the limits at the lowest int instead of wrapping round.
      {INT32_MIN, INT32_MIN, 0, 0, 0, 0, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {INT32_MIN + 5, INT32_MIN + 1, 7, 7, 7, 7, INT32_MIN, INT32_MIN + 4, INT32_MIN, INT32_MIN},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0, INT32_MAX - 20, INT32_MAX - 1, 0, 0},
  };
  for (const ScrollCase& c : kScroll) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << " left " << c.left);
    StageData stage;
    stage.width = c.width;
    stage.height = c.height;
    stage.scrollLeft = c.left;
    stage.scrollRight = c.right;
    stage.scrollTop = c.top;
    stage.scrollBottom = c.bottom;
    StageData back;
    ASSERT_TRUE(ReadStageBytes(back, StageBytesAt(stage, 808)).ok());
    EXPECT_EQ(back.scrollLeft, c.wantLeft);
    EXPECT_EQ(back.scrollRight, c.wantRight);
    EXPECT_EQ(back.scrollTop, c.wantTop);
    EXPECT_EQ(back.scrollBottom, c.wantBottom);
  }

  // Palettes stored with entry 0 alone are padded to two entries, and entry
  // 0 is the empty entry whatever the file holds.
  StageData stage;
  stage.blockPalette.resize(1);
  stage.blockPalette[0].graphic = 8;
  // The two parts of the stage are written directly, so that the single entry with graphic 8 gets
  // into the bytes and the repair seen below is the one made on reading.
  data::Writer out = data::OpenWriteData();
  stage.WriteGeneric(out);
  data::StreamWriteVisitor raw(out);
  stage.Content(raw, data::nDataVersion);
  StageData back;
  ASSERT_TRUE(ReadStageBytes(back, out.bytes()).ok());
  EXPECT_EQ(back.blockPalette.size(), 2u);
  EXPECT_EQ(back.blockPalette[0].graphic, 0);
  EXPECT_EQ(back.charaPalette.size(), 2u);
  EXPECT_EQ(back.itemPalette.size(), 2u);
}

TEST(StageFile, MusicOutsideTheDatabasePlaysMusicZero) {
  flow::ProjectLists lists;
  // Three entries make 0 to 2 valid. The loop takes the last valid number, the first one past the
  // end and one far outside.
  lists.music = 3;
  flow::FlowReadContext context;
  context.lists = &lists;
  for (int32_t bgm : {2, 3, 40}) {
    SCOPED_TRACE(bgm);
    StageData stage;
    stage.bgm = bgm;
    StageData back;
    ASSERT_TRUE(ReadStageBytes(back, StageBytesAt(stage, 808), &context).ok());
    EXPECT_EQ(back.bgm, bgm < 3 ? bgm : 0);
  }
}

// Each read carries its own context: a stage read on one thread with one
// common palette and the project's lists never sees another thread's.
TEST(StageFile, ReadsOnTwoThreadsSeeOnlyTheirOwnContext) {
  StageData stage;
  Placed<BlockData> linked;
  linked.graphic = 1;
  // Differs from the kind in both common palettes, so a result of 2 or 3 can come just from the
  // palette bound to that read.
  linked.kind = 1;
  linked.paletteKind = kCommonPalette;
  linked.paletteIndex = 1;
  linked.inherit[6] = 1;  // the kind comes from common entry 1
  stage.blocks = {linked};
  stage.bgm = 5;
  std::vector<BlockData> commonA(2), commonB(2);
  commonA[1].kind = 2;
  commonB[1].kind = 3;
  ReadContext contextA, contextB;
  // Bind is given the address of the vector, so the palettes are declared before the contexts and
  // live until both threads have been joined.
  contextA.palettes.Bind(kCommonPalette, &commonA);
  contextB.palettes.Bind(kCommonPalette, &commonB);
  flow::ProjectLists noMusic;
  contextB.lists = &noMusic;  // bgm 5 names no music: it becomes 0
  // Saved once, so both threads read the same bytes and any difference in the result comes from
  // their contexts. Context A has no project lists, hence its bgm stays 5.
  const std::string bytes = data::SaveDataToBytes(stage, &contextA);

  // Mismatches are counted and returned, leaving the checks to the main thread. The 200 rounds
  // give the two threads time to overlap, and the size test comes before blocks[0] so that an
  // empty list is not indexed.
  auto readMany = [&bytes](const ReadContext& context, int8_t kind, int32_t bgm) {
    int wrong = 0;
    for (int i = 0; i < 200; ++i) {
      StageData back;
      if (!ReadStageBytes(back, bytes, &context).ok() || back.blocks.size() != 1 || back.blocks[0].kind != kind ||
          back.bgm != bgm) {
        ++wrong;
      }
    }
    return wrong;
  };
  // Starts at -1 so that a count that was never assigned cannot pass as 0 errors.
  int wrongA = -1, wrongB = -1;
  std::thread a([&] { wrongA = readMany(contextA, 2, 5); });
  std::thread b([&] { wrongB = readMany(contextB, 3, 0); });
  // Both joins must come before the counts are read: the threads write them through references to
  // these locals.
  a.join();
  b.join();
  EXPECT_EQ(wrongA, 0);
  EXPECT_EQ(wrongB, 0);
}

TEST(StageFile, TheHeroIsTheFirstPlayerCharacterWithAPicture) {
  StageData s;
  EXPECT_EQ(s.FindHero(), -1);
  Placed<CharaData> computer = Hero(0, 0);
  computer.control = 1;
  Placed<CharaData> invisible = Hero(0, 0);
  invisible.graphic = 0;
  // One has a picture but is not player-controlled, the other is player-controlled but has no
  // picture, so each condition is tested alone and neither counts.
  s.charas = {computer, invisible};
  EXPECT_EQ(s.FindHero(), -1);
  s.charas.push_back(Hero(4, 4));
  s.charas.push_back(Hero(5, 5));
  // Indices 2 and 3 both qualify; the lower one wins.
  EXPECT_EQ(s.FindHero(), 2);
}

TEST(StageFile, NewStageDefaults) {
  StageData s;
  EXPECT_EQ(s.framesPerSecond, 60);
  EXPECT_EQ(s.timeLimit, 200);
  EXPECT_EQ(s.gravity, 0.4);
  EXPECT_EQ(s.statusItems, std::vector<int32_t>(5, 1));
  EXPECT_FALSE(s.deleteAreaItems.AnySide());
  EXPECT_EQ(s.deleteAreaHeroShots.bottomOn, 1);
  // The bottom side is switched on with distance 0, so a distance of 0 does not mean that a side
  // is off.
  EXPECT_EQ(s.deleteAreaHeroShots.bottom, 0);
  EXPECT_EQ(s.deleteAreaShots.top, 10);
  ASSERT_EQ(s.backgrounds.size(), 1u);
  EXPECT_EQ(s.backgrounds[0].fillColour, 1);
  EXPECT_EQ(s.blockPalette.size(), 2u);
  EXPECT_TRUE(s.blocks.empty());
  EXPECT_EQ(s.Collision(kHeroBodyWalkHeight), 24);
  EXPECT_EQ(s.Collision(kItemWidth), 28);
  // Reads the far end of the collision values, so a field added or dropped without its default is
  // likely to show here.
  EXPECT_EQ(s.Collision(kLastCollisionField), 1);
  // The generic part stores 98 settings and the note.
  s.Register(data::nDataVersion);
  EXPECT_EQ(s.Members().size(), 98u);
  EXPECT_EQ(s.Strings().size(), 1u);
}

}  // namespace
}  // namespace defs
