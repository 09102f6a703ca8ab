// Palette links of blocks and items: which fields each property group takes
// from the parent, which links are followed and which are dropped.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "defs/block_data.h"
#include "defs/item_data.h"
#include "defs_test_util.h"

namespace defs {
namespace {

using testing::FillMembers;
using testing::MemberBytes;

// The group of every stored number (-1: the link itself, never inherited).
const std::map<std::string, int> kBlockFieldGroups = {
    {"paletteKind", -1}, {"paletteIndex", -1}, {"appearMode", 1}, {"appearLatch", 1},  {"graphic", 2},
    {"graphicSource", 2}, {"graphicSub", 2},   {"drawLayer", 3},  {"hidden", 4},       {"overlayOn", 5},
    {"overlayGraphic", 5}, {"kind", 6},        {"exemptFaction", 7}, {"floorEffect", 8}, {"floorValue", 8},
    {"itemTable", 9},     {"itemIndex", 9},    {"blockFlag", 10},
};
const std::map<std::string, int> kItemFieldGroups = {
    {"paletteKind", -1}, {"paletteIndex", -1}, {"appearMode", 1}, {"appearLatch", 1}, {"offsetX", 2},
    {"offsetY", 3},      {"graphic", 4},       {"graphicSource", 4}, {"graphicSub", 4}, {"z", 5},
    {"hidden", 6},       {"showMark", 7},      {"mark", 7},       {"scale", 8},        {"pickRule", 9},
    {"showOnTake", 10},  {"takeSound", 11},
};

// A parent and a child that differ in every field: numbers filled with 0x11
// and 0x22, notes "parent" and "child", one condition against none.
template <class T>
void MakePair(T& parent, T& child) {
  FillMembers(parent, 0x11);
  FillMembers(child, 0x22);
  parent.memo = "parent";
  child.memo = "child";
  parent.appearConditions.resize(1);
  parent.appearConditions[0].value = 7;
  child.appearConditions.clear();
}

// Runs ApplyInheritance with only flag `group` set on a child linked to
// entry 1 of a stage palette, and checks every field against the table.
template <class T, size_t N>
void CheckEachGroup(const std::map<std::string, int>& fieldGroups, const std::array<GroupCopy<T>, N>& groups,
                    int memoGroup, int conditionGroup) {
  for (int g = 0; g < static_cast<int>(N); ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    std::vector<T> palette(2);
    T child;
    MakePair(palette[1], child);
    child.paletteKind = kStagePalette;
    child.paletteIndex = 1;
    child.inherit.assign(N, 0);
    child.inherit[g] = 1;
    PaletteBindings palettes;
    palettes.Bind(kStagePalette, &palette);
    T own = child;
    ApplyInheritance(child, groups, palettes);

    own.Register(data::nDataVersion);
    for (const data::FieldRef& f : own.Fields()) {
      SCOPED_TRACE(f.name);
      ASSERT_TRUE(fieldGroups.count(f.name));
      const int fieldGroup = fieldGroups.at(f.name);
      T& expected = fieldGroup == g ? palette[1] : own;
      EXPECT_EQ(MemberBytes(child, f.name), MemberBytes(expected, f.name));
    }
    EXPECT_EQ(child.memo, g == memoGroup ? "parent" : "child");
    EXPECT_EQ(child.appearConditions.size(), g == conditionGroup ? 1u : 0u);
  }
}

TEST(PaletteInheritance, EachBlockGroupCopiesItsOwnFields) {
  CheckEachGroup<BlockData>(kBlockFieldGroups, kBlockGroups, 0, 1);
}

TEST(PaletteInheritance, EachItemGroupCopiesItsOwnFields) {
  CheckEachGroup<ItemData>(kItemFieldGroups, kItemGroups, 0, 1);
  // Group 12 is the command list.
  std::vector<ItemData> palette(2);
  palette[1].commands.resize(3);
  ItemData child;
  child.graphic = 9;
  child.paletteKind = kStagePalette;
  child.paletteIndex = 1;
  child.inherit[12] = 1;
  PaletteBindings palettes;
  palettes.Bind(kStagePalette, &palette);
  ApplyInheritance(child, kItemGroups, palettes);
  EXPECT_EQ(child.commands.size(), 3u);
  EXPECT_EQ(child.graphic, 9);  // its own picture stays
}

// Which links are followed: a common palette of four blocks whose entry 3 is
// deadly, and a stage palette of two whose entry 1 is passable.
struct LinkCase {
  const char* name;
  int8_t kind;
  int16_t index;
  int8_t expectedBlockKind;  // the child's own kind is 1
  int8_t expectedLinkKind;
};
const LinkCase kLinks[] = {
    {"common entry 3", kCommonPalette, 3, 2, kCommonPalette},
    {"stage entry 1", kStagePalette, 1, 0, kStagePalette},
    {"index 0 is never a parent", kCommonPalette, 0, 1, kCommonPalette},
    {"past the end is dropped", kCommonPalette, 4, 1, kNoParent},
    {"negative is dropped", kStagePalette, -1, 1, kNoParent},
    {"no parent", kNoParent, 3, 1, kNoParent},
    {"an unknown kind names no palette", 3, 1, 1, 3},
};

TEST(PaletteInheritance, LinksFollowedAndDropped) {
  std::vector<BlockData> common(4), stage(2);
  common[3].kind = 2;
  stage[1].kind = 0;
  PaletteBindings palettes;
  palettes.Bind(kCommonPalette, &common);
  palettes.Bind(kStagePalette, &stage);
  for (const LinkCase& c : kLinks) {
    SCOPED_TRACE(c.name);
    BlockData block;
    block.paletteKind = c.kind;
    block.paletteIndex = c.index;
    block.inherit[6] = 1;
    ApplyInheritance(block, kBlockGroups, palettes);
    EXPECT_EQ(block.kind, c.expectedBlockKind);
    EXPECT_EQ(block.paletteKind, c.expectedLinkKind);
  }
}

TEST(PaletteInheritance, UnboundPaletteDropsTheLink) {
  const PaletteBindings noStage;
  BlockData block;
  block.paletteKind = kStagePalette;
  block.paletteIndex = 1;
  block.inherit[6] = 1;
  block.kind = 2;
  ApplyInheritance(block, kBlockGroups, noStage);
  EXPECT_EQ(block.paletteKind, kNoParent);
  EXPECT_EQ(block.kind, 2);
}

// The data tool builds a stage without its game: links into the common
// palette it does not know stay as written; stage links are still checked.
TEST(PaletteInheritance, UnknownCommonPaletteKeepsItsLinks) {
  PaletteBindings unknown;
  unknown.commonUnknown = true;
  BlockData block;
  block.paletteKind = kCommonPalette;
  block.paletteIndex = 7;
  block.inherit[6] = 1;
  block.kind = 2;
  block.itemTable = kCommonPalette;
  block.itemIndex = 4;
  ApplyInheritance(block, kBlockGroups, unknown);
  CheckPaletteLink(block, unknown);
  CheckLink<ItemData>(block.itemTable, block.itemIndex, unknown);
  EXPECT_EQ(block.paletteKind, kCommonPalette);
  EXPECT_EQ(block.paletteIndex, 7);
  EXPECT_EQ(block.kind, 2);
  EXPECT_EQ(block.itemTable, kCommonPalette);
  EXPECT_EQ(block.itemIndex, 4);

  block.paletteKind = kStagePalette;
  CheckPaletteLink(block, unknown);
  EXPECT_EQ(block.paletteKind, kNoParent);
}

TEST(PaletteInheritance, ShortAndLongFlagArrays) {
  std::vector<BlockData> stage(2);
  stage[1].kind = 2;
  stage[1].blockFlag = 1;
  PaletteBindings palettes;
  palettes.Bind(kStagePalette, &stage);

  BlockData shortFlags;  // flags 0 to 5 only: group 6 is not inherited
  shortFlags.paletteKind = kStagePalette;
  shortFlags.paletteIndex = 1;
  shortFlags.inherit.assign(6, 1);
  ApplyInheritance(shortFlags, kBlockGroups, palettes);
  EXPECT_EQ(shortFlags.kind, 1);
  EXPECT_EQ(shortFlags.inherit.size(), 6u);

  BlockData longFlags;  // a twelfth flag belongs to no group
  longFlags.paletteKind = kStagePalette;
  longFlags.paletteIndex = 1;
  longFlags.inherit.assign(12, 0);
  longFlags.inherit[10] = 1;
  longFlags.inherit[11] = 1;
  ApplyInheritance(longFlags, kBlockGroups, palettes);
  EXPECT_EQ(longFlags.blockFlag, 1);
  EXPECT_EQ(longFlags.kind, 1);
  EXPECT_EQ(longFlags.inherit.size(), 12u);
}

TEST(PaletteInheritance, BindingInACopyLeavesTheOriginal) {
  std::vector<ItemData> outer(3), inner(5);
  ReadContext context;
  context.palettes.Bind(kStagePalette, &outer);
  {
    ReadContext copy = context;
    copy.palettes.Bind(kStagePalette, &inner);
    EXPECT_EQ(copy.palettes.items.SizeOf(kStagePalette), 5u);
  }
  EXPECT_EQ(context.palettes.items.SizeOf(kStagePalette), 3u);
  EXPECT_EQ(context.palettes.items.SizeOf(kCommonPalette), 0u);
}

}  // namespace
}  // namespace defs
