// The common palette file: what reading repairs, links inside the palette,
// the round trip at the current version, the data tool and the start-up load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/record_io.h"
#include "defs/common_palette.h"
#include "defs_test_util.h"
#include "platform/files.h"
#include "platform/text.h"
#include "q4data/commands.h"

namespace defs {
namespace {

namespace fs = std::filesystem;
using testing::RawBytes;

std::string Le32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(CommonPalette, EmptyGenericPartThenThreeLists) {
  CommonPalette palette;
  const std::string bytes = data::SaveDataToBytes(palette);
  EXPECT_EQ(bytes.substr(0, 16), Le32(808) + Le32(0) + Le32(0) + Le32(2));
}

TEST(CommonPalette, ReadingRepairsTheLists) {
  CommonPalette stored;
  stored.blocks.resize(1);
  stored.blocks[0].graphic = 5;  // entry 0 is reset whatever the file holds
  stored.charas.clear();
  stored.items.resize(4);
  stored.items[0].graphic = 9;
  stored.items[0].memo = "not the empty entry";
  stored.items[1].graphic = 4;
  // Entry 2 takes its picture from entry 1 and entry 3 from entry 2, both
  // read before them; entry 1 takes its scale from entry 3, not yet read.
  stored.items[2].paletteKind = kCommonPalette;
  stored.items[2].paletteIndex = 1;
  stored.items[2].inherit[4] = 1;
  stored.items[3].paletteKind = kCommonPalette;
  stored.items[3].paletteIndex = 2;
  stored.items[3].inherit[4] = 1;
  stored.items[1].paletteKind = kCommonPalette;
  stored.items[1].paletteIndex = 3;
  stored.items[1].inherit[8] = 1;
  stored.items[3].scale = 5;
  // Written as stored: no normalisation of the palette itself.
  ReadContext storedAsCommon;
  storedAsCommon.palettes.Bind(kCommonPalette, &stored.items);
  const std::string bytes = RawBytes(stored, &storedAsCommon);

  // The caller's context names another common palette: the palette being
  // read binds itself in its own copy and leaves the caller's as it was.
  const std::vector<ItemData> otherCommon(9);
  ReadContext context;
  context.palettes.Bind(kCommonPalette, &otherCommon);
  CommonPalette back;
  ASSERT_TRUE(LoadCommonPaletteFromBytes(back, bytes, &context).ok());
  EXPECT_EQ(context.palettes.items.common, &otherCommon);
  ASSERT_EQ(back.blocks.size(), 2u);  // padded
  EXPECT_EQ(back.blocks[0].graphic, 0);
  ASSERT_EQ(back.charas.size(), 2u);
  ASSERT_EQ(back.items.size(), 4u);
  EXPECT_EQ(back.items[0].graphic, 0);
  EXPECT_EQ(back.items[0].graphicSource, 2);
  EXPECT_EQ(back.items[0].memo, "");
  EXPECT_EQ(back.items[1].scale, 1);    // entry 3 was still a default item
  EXPECT_EQ(back.items[2].graphic, 4);  // from entry 1, read before it
  EXPECT_EQ(back.items[3].graphic, 4);  // from entry 2, which took it from entry 1
  EXPECT_EQ(back.items[3].paletteKind, kCommonPalette);
  for (const ItemData& item : back.items) EXPECT_EQ(item.inherit, std::vector<int8_t>(13, 0));
}

CommonPalette SamplePalette() {
  CommonPalette palette;
  palette.blocks.resize(4);
  palette.blocks[1].graphic = 1;
  palette.blocks[1].memo = platform::Sjis("地面");
  palette.blocks[2].graphic = 2;
  palette.blocks[2].itemTable = kCommonPalette;
  palette.blocks[2].itemIndex = 1;
  palette.blocks[3].graphic = 3;
  palette.blocks[3].kind = 2;
  palette.blocks[3].appearConditions.resize(1);
  palette.blocks[3].appearConditions[0].kind = 1;
  palette.blocks[3].appearConditions[0].value = 3;
  palette.items.resize(3);
  palette.items[1].graphic = 1;
  palette.items[1].commands.resize(1);
  palette.items[1].commands[0].listKind = 1;
  palette.items[1].commands[0].type = 7;  // "ステータスの操作"
  palette.items[2].graphic = 2;
  palette.items[2].paletteKind = kCommonPalette;
  palette.items[2].paletteIndex = 1;
  return palette;
}

TEST(CommonPalette, RoundTripAtTheCurrentVersionByteForByte) {
  CommonPalette palette = SamplePalette();
  const std::string bytes = data::SaveDataToBytes(palette);
  CommonPalette back;
  ASSERT_TRUE(LoadCommonPaletteFromBytes(back, bytes).ok());
  EXPECT_EQ(data::SaveDataToBytes(back), bytes);

  q4data::Json document;
  data::LoadResult result;
  const q4data::FileType* type = q4data::FindFileTypeForFile("CommonPalette.cplt4");
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(q4data::DumpBytes(*type, bytes, document, result));
  EXPECT_EQ(document["type"], "CommonPalette");
  EXPECT_EQ(document["data"]["blocks"][3]["kind"], 2);
  std::string built, error;
  ASSERT_TRUE(q4data::BuildBytes(document, built, error)) << error;
  EXPECT_EQ(built, bytes);
}

// A game folder of its own, bound as the game root while it lives.
class GameFolder {
 public:
  GameFolder() : root_(fs::temp_directory_path() / ("q4_palette_" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "data");
    previous_ = platform::GameRoot();
    platform::SetGameRoot(root_);
  }
  ~GameFolder() {
    platform::SetGameRoot(previous_);
    fs::remove_all(root_);
  }
  fs::path File() const { return root_ / "data" / "CommonPalette.cplt4"; }
  void Write(const std::string& bytes) const { ASSERT_TRUE(platform::WriteFileAtomic(File(), bytes)); }

 private:
  fs::path root_, previous_;
};

TEST(CommonPalette, StartUpLoadAndItsFailures) {
  GameFolder folder;
  const std::string message = platform::Sjis("data\\CommonPalette.cplt4 のロードに失敗！");
  CommonPalette sample = SamplePalette();
  const std::string good = data::SaveDataToBytes(sample);
  std::string newer = good;
  newer[0] = static_cast<char>(809 & 0xFF);
  newer[1] = static_cast<char>(809 >> 8);

  struct Case {
    const char* name;
    bool present;
    std::string bytes;
  };
  const Case failures[] = {
      {"missing", false, ""},
      {"newer", true, newer},
      {"damaged", true, good.substr(0, 16) + Le32(-1)},
      {"ends early", true, good.substr(0, good.size() - 3)},
  };
  GameCommonPalette() = CommonPalette();
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    fs::remove(folder.File());
    if (c.present) folder.Write(c.bytes);
    std::string error;
    EXPECT_FALSE(LoadGameCommonPalette(error));
    EXPECT_EQ(error, message);
    EXPECT_EQ(GameCommonPalette().blocks.size(), 2u);  // unchanged
  }

  folder.Write(good);
  std::string error;
  ASSERT_TRUE(LoadGameCommonPalette(error));
  EXPECT_EQ(GameCommonPalette().blocks.size(), 4u);

  // Stages read later with the game's context link into it.
  BlockData placed;
  placed.graphic = 9;
  placed.paletteKind = kCommonPalette;
  placed.paletteIndex = 3;
  placed.inherit[6] = 1;
  const ReadContext game = GameReadContext();
  BlockData back;
  ASSERT_TRUE(data::LoadDataFromBytes(back, data::SaveDataToBytes(placed, &game), &game).ok());
  EXPECT_EQ(back.kind, 2);
  GameCommonPalette() = CommonPalette();
}

}  // namespace
}  // namespace defs
