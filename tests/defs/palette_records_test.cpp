// Blocks and items as stored: upgrades of older files, what reading repairs,
// inheritance through a read, the byte layout and damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/record_io.h"
#include "defs/block_data.h"
#include "defs/item_data.h"
#include "defs_test_util.h"
#include "flow/read_context.h"

namespace defs {
namespace {

using testing::BytesAtVersion;
using testing::RawBytes;

// A status other than `expected` is reported but does not stop the test: the record comes back in
// whatever state reading left it, and the caller's own checks still run. The damaged-input test
// drops the record and uses only this status check.
template <class T>
T ReadBack(const std::string& bytes, data::LoadStatus expected = data::LoadStatus::Ok,
           const data::ReadContext* context = nullptr) {
  T record;
  EXPECT_EQ(data::LoadDataFromBytes(record, bytes, context).status, expected);
  return record;
}

// Pictures of the shot sheet stored before 219 move up one cell, to 119 at most.
struct ShotCase {
  uint32_t version;
  int8_t source;
  int16_t stored;
  int16_t read;
};
// The last two fields are the stored and the expected graphic. Version 218 is the last that is
// upgraded and 219 the first that is not. With source 3, 5 becomes 6 and 118 becomes 119, while
// 119 and 200 both end at 119. Source 2 keeps its 5 even at 218, so version and source must both
// match.
const ShotCase kShotCases[] = {
    {218, 3, 5, 6},     {218, 3, 118, 119}, {218, 3, 119, 119}, {218, 3, 200, 119},
    {219, 3, 5, 5},     {808, 3, 5, 5},     {218, 2, 5, 5},     {100, 3, 0, 1},
};

template <class T>
void CheckShotUpgrade() {
  for (const ShotCase& c : kShotCases) {
    SCOPED_TRACE(std::to_string(c.version) + " source " + std::to_string(c.source) + " graphic " +
                 std::to_string(c.stored));
    T stored;
    stored.graphicSource = c.source;
    stored.graphic = c.stored;
    // The version is all that differs between rows such as {218, 3, 5} and {219, 3, 5}, so reading
    // 6 from one and 5 from the other fixes the version where the upgrade ends.
    T back = ReadBack<T>(BytesAtVersion(stored, c.version));
    EXPECT_EQ(back.graphic, c.read);
  }
}

TEST(PaletteRecords, OldShotPicturesMoveUpOneCell) {
  {
    SCOPED_TRACE("block");
    CheckShotUpgrade<BlockData>();
  }
  {
    SCOPED_TRACE("item");
    CheckShotUpgrade<ItemData>();
  }
}

TEST(PaletteRecords, DefaultsAsStored) {
  BlockData block;
  EXPECT_EQ(block.kind, 1);
  EXPECT_EQ(block.exemptFaction, 255);
  // One flag per property group: 11 for blocks and 13 for items, whose last flag, 12, stands for
  // the command list. All start at 0, so a new record inherits nothing until a flag is set.
  EXPECT_EQ(block.inherit, std::vector<int8_t>(11, 0));
  ItemData item;
  EXPECT_EQ(item.graphicSource, 2);
  EXPECT_EQ(item.showOnTake, 1);
  EXPECT_EQ(item.scale, 1);
  EXPECT_EQ(item.z, 6);
  EXPECT_EQ(item.inherit, std::vector<int8_t>(13, 0));
}

TEST(PaletteRecords, BlockWithoutPictureIsNeverSolid) {
  struct Case {
    int16_t graphic;
    int8_t kind, flag;
    int8_t readKind, readFlag;
  };
  // Graphic 0 clears both kind and flag, whichever of them was set; graphic 4 leaves 2 and 1 as
  // they were.
  const Case cases[] = {{0, 1, 1, 0, 0}, {0, 2, 0, 0, 0}, {4, 2, 1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphic);
    BlockData stored;
    stored.graphic = c.graphic;
    stored.kind = c.kind;
    stored.blockFlag = c.flag;
    // Saving changes the object it is given, not just the bytes: in the first row `stored.kind` is
    // already 0 instead of 1 when this call returns. Callers that still need the old values must
    // save a copy.
    std::string bytes = data::SaveDataToBytes(stored);
    EXPECT_EQ(stored.kind, c.readKind);  // writing normalises first
    BlockData back = ReadBack<BlockData>(bytes);
    EXPECT_EQ(back.kind, c.readKind);
    EXPECT_EQ(back.blockFlag, c.readFlag);
  }
}

TEST(PaletteRecords, ReadingTakesGroupsFromTheBoundPalette) {
  std::vector<BlockData> common(4);
  // The parent differs from the child in picture (1 against 7) and floor effect (3 against 1), so
  // copying a group whose flag is not set would show up in the checks below.
  common[3].graphic = 1;
  common[3].kind = 2;
  common[3].floorEffect = 3;
  ReadContext context;
  context.palettes.Bind(kCommonPalette, &common);

  BlockData placed;
  placed.graphic = 7;
  placed.floorEffect = 1;
  placed.column = 12;
  placed.row = -1;
  placed.paletteKind = kCommonPalette;
  placed.paletteIndex = 3;
  placed.inherit[6] = 1;
  // The bytes hold the block's own kind, 1, not the 2 it inherits. Inheritance is worked out on
  // each read, which is why the same bytes give 2 now and 1 once the parent is gone.
  const std::string bytes = data::SaveDataToBytes(placed, &context);

  BlockData back = ReadBack<BlockData>(bytes, data::LoadStatus::Ok, &context);
  EXPECT_EQ(back.kind, 2);         // group 6 from the parent
  EXPECT_EQ(back.graphic, 7);      // the rest its own
  EXPECT_EQ(back.floorEffect, 1);
  EXPECT_EQ(back.column, 12);
  EXPECT_EQ(back.row, -1);
  EXPECT_EQ(back.paletteIndex, 3);

  // The context follows the bound vector itself, so shrinking it is enough and nothing is bound
  // again. With three entries left, index 3 is one past the end.
  common.resize(3);  // the parent is gone: the link is dropped, own values kept
  BlockData orphan = ReadBack<BlockData>(bytes, data::LoadStatus::Ok, &context);
  EXPECT_EQ(orphan.paletteKind, kNoParent);
  EXPECT_EQ(orphan.paletteIndex, 3);  // the stored index stays; it names nothing now
  EXPECT_EQ(orphan.kind, 1);
}

TEST(PaletteRecords, HeldItemLinkIsChecked) {
  std::vector<ItemData> items(3);
  ReadContext context;
  context.palettes.Bind(kStagePalette, &items);  // and no common items
  struct Case {
    int8_t table;
    int16_t index;
    int8_t readTable;
    int16_t readIndex;
  };
  // With three items bound, index 2 is the last that holds; 3 and -2 are out of range. A dropped
  // item link loses its index as well, which becomes 0, whereas a block's dropped palette link
  // keeps its stored index.
  const Case cases[] = {{kStagePalette, 2, kStagePalette, 2},
                        {kStagePalette, 3, kNoParent, 0},
                        {kCommonPalette, 1, kNoParent, 0},  // no common items bound
                        {kStagePalette, -2, kNoParent, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + "/" + std::to_string(c.index));
    BlockData block;
    block.graphic = 1;
    block.itemTable = c.table;
    block.itemIndex = c.index;
    block.Normalize(context);
    EXPECT_EQ(block.itemTable, c.readTable);
    EXPECT_EQ(block.itemIndex, c.readIndex);
  }
}

TEST(PaletteRecords, ItemTakesCommandsFromTheStagePaletteAndKeepsItsPicture) {
  std::vector<ItemData> stage(2);
  stage[1].graphic = 3;
  stage[1].commands.resize(2);
  stage[1].commands[0].listKind = 1;
  stage[1].commands[0].type = 3;  // "ゲームウエイト" in the item numbering
  ReadContext context;
  context.palettes.Bind(kStagePalette, &stage);

  ItemData placed;
  placed.graphic = 8;
  placed.paletteKind = kStagePalette;
  placed.paletteIndex = 1;
  // `placed` has no commands of its own, so the two found after reading can only come from palette
  // entry 1. Flag 4, the picture's group, stays 0, and graphic 8 therefore survives the parent's
  // 3.
  placed.inherit[12] = 1;
  ItemData back = ReadBack<ItemData>(data::SaveDataToBytes(placed, &context), data::LoadStatus::Ok, &context);
  EXPECT_EQ(back.commands.size(), 2u);
  EXPECT_EQ(back.commands[0].type, 3);
  EXPECT_EQ(back.graphic, 8);
}

TEST(PaletteRecords, ItemRepairs) {
  flow::ProjectLists lists;
  lists.sounds = 4;
  struct Case {
    bool project;  // the databases are known
    int8_t scale;
    int16_t sound;
    int8_t readScale;
    int16_t readSound;
  };
  // Four sounds allow the indices 0 to 3: 3 stays, while 4 and -1 fall back to 0. Without the
  // lists there is no count to check against, so 99 is kept. The scale needs no lists: 0 and -5
  // become 1 in any case.
  const Case cases[] = {
      {true, 0, 3, 1, 3}, {true, -5, 4, 1, 0}, {true, 2, -1, 2, 0}, {false, 0, 99, 1, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.sound));
    flow::FlowReadContext context;
    if (c.project) context.lists = &lists;
    ItemData stored;
    stored.scale = c.scale;
    stored.takeSound = c.sound;
    // Raw bytes carry the bad values to the reader. A normal save normalises the record first and
    // could repair them before reading is tested.
    const std::string bytes = RawBytes(stored);
    ItemData back = ReadBack<ItemData>(bytes, data::LoadStatus::Ok, &context);
    EXPECT_EQ(back.scale, c.readScale);
    EXPECT_EQ(back.takeSound, c.readSound);
  }
}

TEST(PaletteRecords, LayoutAndRoundTripAtTheCurrentVersion) {
  BlockData block;
  // A value above 255 needs both bytes of the field, so losing one of them would change the second
  // save.
  block.graphic = 0x102;
  block.kind = 2;
  block.memo = "note";
  block.column = 3;
  block.row = 4;
  block.appearConditions.resize(2);
  block.appearConditions[1].kind = 1;
  block.appearConditions[1].value = -9;
  const std::string bytes = data::SaveDataToBytes(block);
  // Header, 18 members of 26 bytes in all, one text, column, row, 11 flags.
  ASSERT_GE(bytes.size(), 4u + 4 + 26 + 4 + 4 + 5 + 2 + 2 + 4 + 11 + 4);
  // The four bytes after the version hold the member count, 18 or 0x12, low byte first. The length
  // 4 must be given because the literal contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x12\0\0\0", 4));
  BlockData back = ReadBack<BlockData>(bytes);
  EXPECT_EQ(data::SaveDataToBytes(back), bytes);
  EXPECT_EQ(back.appearConditions.size(), 2u);
  EXPECT_EQ(back.appearConditions[1].value, -9);
  EXPECT_EQ(back.memo, "note");

  ItemData item;
  item.graphic = 4;
  item.takeSound = 2;
  item.memo = "coin";
  item.commands.resize(1);
  item.commands[0].listKind = 1;
  item.commands[0].type = 20;  // "効果音の再生"
  const std::string itemBytes = data::SaveDataToBytes(item);
  ItemData itemBack = ReadBack<ItemData>(itemBytes);
  EXPECT_EQ(data::SaveDataToBytes(itemBack), itemBytes);
}

TEST(PaletteRecords, DamagedCountsFailWithoutCrashing) {
  BlockData block;
  block.graphic = 1;
  const std::string good = data::SaveDataToBytes(block);
  // The flag count sits after the header, the generic part, the text and
  // column and row; the condition count after the flags.
  const size_t flagCount = 4 + 4 + 26 + 4 + 4 + 2 + 2;
  // The sums give 46 for the flag count and 61 for the condition count. They hold only while the
  // memo is empty, since its characters would push both further back, and while the block has 11
  // flags of one byte each.
  const size_t condCount = flagCount + 4 + 11;
  struct Case {
    size_t at;
    int32_t value;
    data::LoadStatus status;
  };
  const Case cases[] = {
      {flagCount, -1, data::LoadStatus::NegativeCount},
      {flagCount, 0x7FFFFFFF, data::LoadStatus::CountTooLarge},
      {condCount, 1000000, data::LoadStatus::CountTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    std::string bytes = good;
    // Each case starts from a fresh copy of the good bytes, so only one count is wrong at a time.
    // memcpy is needed because offsets 46 and 61 are not aligned for an int32_t.
    std::memcpy(bytes.data() + c.at, &c.value, 4);
    ReadBack<BlockData>(bytes, c.status);
  }
  // Input that ends too early has its own status, distinct from the two for bad counts.
  ReadBack<BlockData>(good.substr(0, good.size() - 2), data::LoadStatus::Truncated);
}

}  // namespace
}  // namespace defs
