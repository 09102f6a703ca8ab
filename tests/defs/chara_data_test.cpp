// Character definitions: upgrades of older files group by group,
// normalisation, inheritance of groups, round trip, copies.
#include <gtest/gtest.h>

#include <vector>

#include "data/record_io.h"
#include "defs/chara_data.h"
#include "flow/cmd_types.h"
#include "flow/read_context.h"
#include "flow/versioned_bytes.h"
#include "q4data/json_record.h"

namespace defs {
namespace {

using flow::testing::BytesAt;
using flow::testing::ReadAt;

// Builds an inherit array of `n` zero bytes with 1 at the listed group numbers. The numbers are
// not checked, so each must be below `n`; a shorter `n` imitates the array of an older file.
std::vector<int8_t> Flags(std::initializer_list<int> set, size_t n = kCharaGroupCount) {
  std::vector<int8_t> flags(n, 0);
  for (int i : set) flags[static_cast<size_t>(i)] = 1;
  return flags;
}

// Each case writes a record at an old version and reads it back at that version. Groups inserted
// since then must come out set, and the stored flags must move up to make room for them.
TEST(CharaData, OldInheritFlagsGainTheGroupsAddedSince) {
  struct Case {
    uint32_t version;
    std::vector<int8_t> stored;
    std::vector<int8_t> want;
  };
  // 34 stored flags, the first 27 of them set. Reading at 167 inserts three set flags among these,
  // so 27 + 3 gives the run 0…29 that `want167` holds.
  std::vector<int8_t> first27(34, 0);
  for (int i = 0; i <= 26; ++i) first27[static_cast<size_t>(i)] = 1;
  std::vector<int8_t> want167 = Flags({});
  for (int i = 0; i <= 29; ++i) want167[static_cast<size_t>(i)] = 1;
  // In the second row the stored flags 28 and 33 move up by three to 31 and 36, while 21, 25 and
  // 29 are set although the file set nothing there. At 200 two groups are inserted, so 24 becomes
  // 26 and 34 becomes 36. At 209 one is inserted at 21, which pushes the stored 21 to 22. At 808
  // nothing moves.
  const Case cases[] = {
      // Own flags 0…26 land at 0…20, 22…24, 26…28; the new groups at 21, 25, 29.
      {167, first27, want167},
      {167, Flags({28, 33}, 34), Flags({21, 25, 29, 31, 36})},
      {200, Flags({24, 34}, 36), Flags({21, 25, 26, 36})},
      {209, Flags({21, 36}, 37), Flags({21, 22})},  // the last stored flag drops off
      {210, Flags({21}, 30), Flags({21}, 30)},     // a short array is kept as stored
      {808, Flags({3}), Flags({3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    CharaData stored;
    stored.inherit = c.stored;
    CharaData read;
    ASSERT_EQ(ReadAt(read, BytesAt(stored, c.version), c.version), data::LoadStatus::Ok);
    EXPECT_EQ(read.inherit, c.want);
  }
}

// The versions sit on the edges of each change, so a comparison that is off by one fails: a
// defence of 40 is dropped at 167 and kept at 168.
TEST(CharaData, OldFieldsByVersion) {
  struct Case {
    const char* name;
    uint32_t version;
    void (*setStored)(CharaData&);
    // A reader that merely skips an old field would leave this value in place, so the cases that
    // use it prove that the field is reset.
    void (*setBefore)(CharaData&);  // what the record held before the read
    void (*check)(const CharaData&);
  };
  // Two upgrades depend on the value as well as the version. At 205 collision kind 2 becomes 3
  // while 1 stays, and at 206 kind 2 stays. At 218 picture 5 becomes 6 with graphic source 3, but
  // 119 stays 119, and with source 1 picture 5 is left alone.
  const Case cases[] = {
      {"defence before 168", 167, [](CharaData& c) { c.defence = 40; }, [](CharaData& c) { c.defence = 9; },
       [](const CharaData& c) { EXPECT_EQ(c.defence, 0); }},
      {"defence from 168", 168, [](CharaData& c) { c.defence = 40; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.defence, 40); }},
      {"effect modes before 196", 195, [](CharaData&) {},
       [](CharaData& c) { c.charaEffectMode = 2, c.deathCharaEffectMode = 1; },
       [](const CharaData& c) {
         EXPECT_EQ(c.charaEffectMode, 0);
         EXPECT_EQ(c.deathCharaEffectMode, 0);
       }},
      {"collision kind before 201", 200, [](CharaData& c) { c.collisionKind = 3; },
       [](CharaData& c) { c.collisionKind = 2; }, [](const CharaData& c) { EXPECT_EQ(c.collisionKind, 0); }},
      {"collision kind 2 at 205", 205, [](CharaData& c) { c.collisionKind = 2; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.collisionKind, 3); }},
      {"collision kind 1 at 205", 205, [](CharaData& c) { c.collisionKind = 1; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.collisionKind, 1); }},
      {"collision kind 2 at 206", 206, [](CharaData& c) { c.collisionKind = 2; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.collisionKind, 2); }},
      {"scroll sync before 210", 209, [](CharaData&) {}, [](CharaData& c) { c.syncAutoScroll = 1; },
       [](const CharaData& c) { EXPECT_EQ(c.syncAutoScroll, 0); }},
      {"shot picture at 218", 218, [](CharaData& c) { c.graphicSource = 3, c.graphic = 5; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.graphic, 6); }},
      {"last shot picture at 218", 218, [](CharaData& c) { c.graphicSource = 3, c.graphic = 119; },
       [](CharaData&) {}, [](const CharaData& c) { EXPECT_EQ(c.graphic, 119); }},
      {"chara picture at 218", 218, [](CharaData& c) { c.graphicSource = 1, c.graphic = 5; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.graphic, 5); }},
      {"flash colour before 285", 284, [](CharaData&) {}, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.invincibleColour, 1); }},
      {"flash colour from 285", 285, [](CharaData& c) { c.invincibleColour = 0; }, [](CharaData&) {},
       [](const CharaData& c) { EXPECT_EQ(c.invincibleColour, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharaData stored;
    stored.score = 123456;  // the last number: read from the right place
    stored.memo = "m";
    c.setStored(stored);
    CharaData read;
    // Must run before the read, because it plants the old values that the read has to replace.
    c.setBefore(read);
    ASSERT_EQ(ReadAt(read, BytesAt(stored, c.version), c.version), data::LoadStatus::Ok);
    c.check(read);
    // A field read with the wrong width or at the wrong version would shift what follows it, so
    // the score and memo would no longer match.
    EXPECT_EQ(read.score, 123456);
    EXPECT_EQ(read.memo, "m");
  }
}

// Builds a small flow for the tests. With three zeros and no command it is the empty flow that
// normalisation removes; a nonzero argument or the command is enough to keep it.
flow::cFlow FlowWith(int8_t trigger, int8_t flowId, int8_t group, bool command) {
  flow::cFlow f;
  f.trigger = trigger;
  f.flowId = flowId;
  f.group = group;
  if (command) {
    flow::cFlowCmd wait;
    wait.type = flow::kCmdWait;
    f.cmds.push_back(wait);
  }
  return f;
}

TEST(CharaData, Normalisation) {
  // These are list sizes, and valid numbers run from 0 to size - 1. With four effects, 3 is kept
  // and 4 becomes 0.
  flow::ProjectLists lists;
  lists.animeSets = 2;
  lists.charaEffects = 3;
  lists.effects = 4;
  lists.charaBitmaps = 5;
  // Under this context a flow marked `testOnly` is dropped.
  const flow::FlowReadContext context = flow::PlayerReadContext(&lists, false, 0);
  struct Case {
    const char* name;
    void (*set)(CharaData&);
    void (*check)(const CharaData&);
  };
  // Most numbers out of range fall back to 0, but a bitmap number with graphic source 4 falls back
  // to 1. With source 1 the same number 5 is kept, since the limit of five bitmaps does not apply
  // to it.
  const Case cases[] = {
      {"player is no block character and has no copies", [](CharaData& c) { c.control = 0, c.blockChara = 1, c.copies = 3; },
       [](const CharaData& c) {
         EXPECT_EQ(c.blockChara, 0);
         EXPECT_EQ(c.copies, 0);
       }},
      {"computer keeps both", [](CharaData& c) { c.control = 1, c.blockChara = 1, c.copies = 3; },
       [](const CharaData& c) {
         EXPECT_EQ(c.blockChara, 1);
         EXPECT_EQ(c.copies, 3);
       }},
      {"scale", [](CharaData& c) { c.scale = -2; }, [](const CharaData& c) { EXPECT_EQ(c.scale, 1); }},
      {"effect beyond the database", [](CharaData& c) { c.effect = 4; }, [](const CharaData& c) { EXPECT_EQ(c.effect, 0); }},
      {"effect in range", [](CharaData& c) { c.effect = 3; }, [](const CharaData& c) { EXPECT_EQ(c.effect, 3); }},
      {"chara effects", [](CharaData& c) { c.charaEffect = 3, c.deathCharaEffect = -1; },
       [](const CharaData& c) {
         // 3 equals the list size and -1 lies below the range, so both ends of the check are
         // covered.
         EXPECT_EQ(c.charaEffect, 0);
         EXPECT_EQ(c.deathCharaEffect, 0);
       }},
      {"animation set", [](CharaData& c) { c.animeSet = 2; }, [](const CharaData& c) { EXPECT_EQ(c.animeSet, 0); }},
      {"dedicated bitmap", [](CharaData& c) { c.graphicSource = 4, c.graphic = 5; },
       [](const CharaData& c) { EXPECT_EQ(c.graphic, 1); }},
      {"other sheet", [](CharaData& c) { c.graphicSource = 1, c.graphic = 5; },
       [](const CharaData& c) { EXPECT_EQ(c.graphic, 5); }},
      {"empty flows removed, others kept in order",
       [](CharaData& c) {
         // The first and last flows are empty. The four between them differ from an empty flow in
         // one thing each: a command, a trigger, a flow id or a group.
         c.flows = {FlowWith(0, 0, 0, false), FlowWith(0, 0, 0, true), FlowWith(1, 0, 0, false),
                    FlowWith(0, 2, 0, false), FlowWith(0, 0, 3, false), FlowWith(0, 0, 0, false)};
       },
       [](const CharaData& c) {
         // Stops the check here if the count is wrong, since the lines below index four flows.
         ASSERT_EQ(c.flows.size(), 4u);
         EXPECT_EQ(c.flows[0].cmds.size(), 1u);
         EXPECT_EQ(c.flows[1].trigger, 1);
         EXPECT_EQ(c.flows[2].flowId, 2);
         EXPECT_EQ(c.flows[3].group, 3);
       }},
      {"test-only flows dropped outside test play",
       [](CharaData& c) {
         c.flows = {FlowWith(1, 1, 0, true), FlowWith(1, 2, 0, true)};
         c.flows[0].testOnly = 1;
       },
       [](const CharaData& c) {
         // Both flows have a command, so the missing one was dropped for its `testOnly` mark and
         // not for being empty.
         ASSERT_EQ(c.flows.size(), 1u);
         EXPECT_EQ(c.flows[0].flowId, 2);
       }},
      {"flows are normalised", [](CharaData& c) { c.flows = {FlowWith(0, 0, 0, true)}, c.flows[0].cmds[0].param = {1, 2}; },
       [](const CharaData& c) { EXPECT_TRUE(c.flows[0].cmds[0].param.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharaData stored;
    c.set(stored);
    CharaData read;
    // The context is passed to the read alone, so the repairs that need list sizes happen while
    // reading.
    ASSERT_EQ(ReadAt(read, BytesAt(stored, data::nDataVersion), data::nDataVersion, &context), data::LoadStatus::Ok);
    c.check(read);
  }
}

// Comparing a second save with the first covers the stored fields that have no expectation of
// their own. The values are chosen to differ from the defaults and include negatives, so a lost
// sign or a skipped field shows up.
TEST(CharaData, RoundTripAtTheCurrentVersionIsByteForByte) {
  CharaData c;
  c.paletteKind = kNoParent;
  c.copies = -1;
  c.maxHp = 999999;
  c.tacklePower = -3;
  c.memo = "\x83\x4c\x83\x83\x83\x89";  // Shift-JIS "キャラ"
  c.column = 12;
  c.row = -1;
  c.heldItem = -1;
  c.inherit = Flags({4, 36});
  flow::cCond cond;
  cond.kind = flow::kCondCharaVar;
  cond.value = 7;
  c.appearConditions = {cond};
  c.flows = {FlowWith(4, 1, 0, true), FlowWith(0, 0, 2, true)};
  c.flows[1].conds = {cond};
  const std::string bytes = data::SaveDataToBytes(c);
  CharaData read;
  ASSERT_TRUE(data::LoadDataFromBytes(read, bytes).ok());
  EXPECT_EQ(data::SaveDataToBytes(read), bytes);
  EXPECT_EQ(read.heldItem, -1);
  // Both flows carry a command, so normalisation has no reason to remove either.
  EXPECT_EQ(read.flows.size(), 2u);
  EXPECT_EQ(read.memo, c.memo);
}

TEST(CharaData, DefaultCharacter) {
  CharaData c;
  EXPECT_EQ(c.control, 1);
  EXPECT_EQ(c.faction, 1);
  EXPECT_EQ(c.z, 3);
  EXPECT_EQ(c.charaEffectRepeat, 1);
  EXPECT_EQ(c.maxHp, 10);
  EXPECT_EQ(c.graphicSource, 1);
  EXPECT_EQ(c.scale, 1);
  EXPECT_EQ(c.stopEase, 10);
  EXPECT_EQ(c.facingFixed, 1);
  EXPECT_EQ(c.reservedFlag, 1);
  EXPECT_EQ(c.inherit, Flags({}));
  // The member list is filled by registration, so this call has to come before the count.
  // Registering another member at the current version changes the 53.
  c.Register(data::nDataVersion);
  EXPECT_EQ(c.Members().size(), 53u);
}

// A placed character takes the flagged groups from the palette entry it names and keeps its own
// values for the rest.
TEST(CharaData, GroupsComeFromTheParentWhenFlagged) {
  std::vector<CharaData> common(3);
  common[2].maxHp = 500;
  common[2].faction = 4;
  common[2].flows = {FlowWith(3, 1, 0, true)};
  common[2].appearMode = 1;
  ReadContext bound;
  // Binds the vector by address, so `common` must stay alive and in place while the context is
  // used.
  bound.palettes.Bind(kCommonPalette, &common);
  CharaData placed;
  placed.paletteKind = kCommonPalette;
  placed.paletteIndex = 2;
  // Between them these two flags bring in the parent's hit points and flows. Faction and appear
  // mode are not covered, so the placed values 6 and 0 must survive the parent's 4 and 1.
  placed.inherit = Flags({23, 36});
  placed.faction = 6;
  placed.appearMode = 0;
  CharaData read;
  // Saving and loading get the same context, so the link to entry 2 can be resolved on both sides.
  ASSERT_TRUE(data::LoadDataFromBytes(read, data::SaveDataToBytes(placed, &bound), &bound).ok());
  EXPECT_EQ(read.maxHp, 500);
  ASSERT_EQ(read.flows.size(), 1u);
  EXPECT_EQ(read.flows[0].trigger, 3);
  EXPECT_EQ(read.faction, 6);
  EXPECT_EQ(read.appearMode, 0);
}

// The list starts with the character itself at 0, so two copies give three entries, 0, 32 and 64.
// The step changes sign when facing and `mirrorX` are both 1; either one alone leaves it positive.
// A count of -1 gives an empty list.
TEST(CharaData, CopiesAndTheirDisplacements) {
  struct Case {
    int8_t copies;
    int8_t facing;
    int8_t mirrorX;
    std::vector<int32_t> dx;
  };
  const Case cases[] = {
      {2, 0, 1, {0, 32, 64}},
      {2, 1, 0, {0, 32, 64}},
      {2, 1, 1, {0, -32, -64}},
      {0, 0, 0, {0}},
      {-1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // The casts make the numbers readable, because an `int8_t` would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << int{c.copies} << " " << int{c.facing} << " " << int{c.mirrorX});
    CharaData def;
    def.copies = c.copies;
    def.offsetXStep = 32;
    def.offsetY = 8;
    def.mirrorOffsetX = c.mirrorX;
    const std::vector<CopyOffset> offsets = CopyOffsets(def, c.facing);
    // Has to hold before the loop, which indexes `c.dx` by the length of `offsets`.
    ASSERT_EQ(offsets.size(), c.dx.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
      EXPECT_EQ(offsets[i].dx, c.dx[i]);
      EXPECT_EQ(offsets[i].dy, 8);
    }
  }
}

}  // namespace
}  // namespace defs

namespace defs {
namespace {

// The data tool's JSON of a character carries every flow, sub-record and
// parameter, so a dump builds back to the same bytes.
TEST(CharaData, JsonOfTheDataToolBuildsTheSameBytes) {
  CharaData c;
  // These bytes are Shift-JIS and not valid UTF-8, so the memo returns unchanged only if the text
  // is converted exactly in both directions.
  c.memo = "\x83\x4c";
  flow::cFlow f = FlowWith(4, 2, 0, true);
  flow::cFlowCmd shot;
  shot.type = flow::kCmdShot;
  shot.shot = std::make_unique<flow::cEdShot>();
  shot.shot->formationParam = {1, 2, 3};
  shot.shot->shotOpt22 = 5;
  flow::cFlowCmd move;
  move.type = flow::kCmdWarp;
  move.move = std::make_unique<flow::cEdMove>();
  move.move->brake = 0.5;
  flow::cFlowCmd change;
  change.listKind = 1;
  change.type = 1;
  change.param = {0, 0};
  change.condList = std::make_unique<flow::cCondList>();
  change.condList->conds.resize(1);
  // A flow inside a command inside a flow, so the JSON has to recurse to keep it.
  change.flows = {FlowWith(0, 0, 1, true)};
  // The braces copy the commands, so a copy has to carry its shot, move, condition list and nested
  // flows; the `brake` check below fails if the move is lost.
  f.cmds = {shot, move, change};
  flow::cKeyCond key;
  key.keys.assign(flow::kKeyCount, 2);
  f.keys = {key};
  c.flows = {f};
  const std::string bytes = data::SaveDataToBytes(c);
  const q4data::Json json = q4data::RecordToJson(c);
  CharaData built;
  std::string error;
  ASSERT_TRUE(q4data::RecordFromJson(json, built, error)) << error;
  EXPECT_EQ(data::SaveDataToBytes(built), bytes);
  // Command 1 is the one with a move record. Command 0 has none, and its `hasMove` of 0 records
  // that absence.
  EXPECT_EQ(json["flows"][0]["cmds"][1]["move"]["brake"], 0.5);
  EXPECT_EQ(json["flows"][0]["cmds"][0]["hasMove"], 0);
}

}  // namespace
}  // namespace defs
