// The system settings record: settings by number, the keys of System.ini,
// the loader's messages, and the file through the data tool.
#include <gtest/gtest.h>

#include "data/system_data.h"
#include "data/system_data_load.h"
#include "platform/close_request.h"
#include "platform/text.h"
#include "q4data/commands.h"
#include "settings_fixtures.h"
#include "test_records.h"

namespace data {
namespace {

using platform::Sjis;
using testing::Le32;
using testing::TempGameFolder;

TEST(SystemData, SettingsByNumber) {
  SystemData s;
  // A few factory values that other parts of the system depend on.
  EXPECT_EQ(s.Setting(2), 100);
  EXPECT_EQ(s.Setting(5), 60);
  EXPECT_EQ(s.Setting(13), 40);
  EXPECT_EQ(s.Setting(33), 16);
  EXPECT_EQ(s.Setting(61), 2);

  // The colour bytes are unsigned and keep their low byte.
  s.SetSetting(27, 177);
  s.SetSetting(28, 0x1FF);
  EXPECT_EQ(s.Setting(27), 177);
  EXPECT_EQ(s.Setting(28), 255);
  s.SetSetting(44, -3);
  EXPECT_EQ(s.Setting(44), -3);
  EXPECT_EQ(s.Setting(43), 0);
  EXPECT_EQ(s.Setting(45), 0);

  // Settings outside 1–61 are a fault: reported, the program closes in order,
  // and the step reads setting 1.
  platform::ResetCloseRequestCount();
  s.SetSetting(1, 9);
  EXPECT_EQ(s.Setting(0), 9);
  EXPECT_EQ(s.Setting(62), 9);
  EXPECT_EQ(platform::CloseRequestCount(), 2);
  platform::ResetCloseRequestCount();
}

TEST(SystemData, FactoryRecordLayout) {
  SystemData s;
  const std::string bytes = SaveDataToBytes(s);
  // 61 numbers (58 of 4 bytes and three single bytes), then one text.
  EXPECT_EQ(bytes.substr(0, 8), Le32(808) + Le32(61));
  EXPECT_EQ(bytes.substr(8 + 58 * 4 + 3, 8), Le32(1) + Le32(1));  // one text, empty title
  SystemData back;
  ASSERT_TRUE(LoadSystemDataFromBytes(back, bytes).ok());
  EXPECT_EQ(SaveDataToBytes(back), bytes);
  EXPECT_EQ(back.titleMenu[6].label, Sjis("しゅうりょう"));
  EXPECT_EQ(back.messages.size(), 29u);
  EXPECT_EQ(back.systemSounds.size(), 17u);
}

TEST(SystemData, KeysOfSystemIni) {
  SystemData s;
  const auto factory = SystemIniKeys(s);
  const std::pair<const char*, const char*> kWant[] = {
      {"Direct3D", "2"},      {"WindowMode", "0"},   {"Bpp", "0"},     {"VSync", "2"},     {"D3D_FontCache", "0"},
      {"DD_FontCache", "1"},  {"DD_VideoStretch", "0"}, {"ShowFps", "1"}, {"FreeStage", ""}, {"English", "0"},
  };
  for (size_t i = 0; i < factory.size(); ++i) {
    EXPECT_EQ(factory[i].key, kWant[i].first);
    EXPECT_EQ(factory[i].defaultValue, kWant[i].second);
  }
  // A project's own defaults: numbers as decimal text, "FreeStage" as its text.
  s.configKeys[2].defaultValue = 16;
  s.configKeys[8].defaultValue = 5;
  s.configKeys[8].defaultText = "data\\stg4\\a.stg4";
  const auto own = SystemIniKeys(s);
  EXPECT_EQ(own[2].defaultValue, "16");
  EXPECT_EQ(own[8].defaultValue, "data\\stg4\\a.stg4");
}

TEST(SystemData, MusicOutsideTheDatabaseIsNoMusic) {
  SystemData s;
  s.screenMusic = {0, 3, 4, -1};
  s.RepairMusicNumbers(4);
  EXPECT_EQ(s.screenMusic, (std::vector<int32_t>{0, 3, 0, 0}));
}

TEST(SystemData, LoadFailureMessages) {
  const std::string plain = Sjis("data\\System.dat の読み込みに失敗…");
  const std::string newer =
      Sjis("data\\System.dat の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。");
  const std::string good = SaveDataToBytes(*std::make_unique<SystemData>());
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    std::string message;
  };
  const Case kCases[] = {
      {"missing", false, "", plain},
      {"newer version", true, Le32(809) + good.substr(4), newer},
      {"top bit set counts as newer", true, Le32(-1) + good.substr(4), newer},
      {"ends early", true, good.substr(0, good.size() - 3), plain},
      {"header only", true, good.substr(0, 4), plain},
      {"negative section count", true, good.substr(0, 8 + 58 * 4 + 3 + 8) + Le32(-1), plain},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempGameFolder game("q4_settings_load");
    if (c.present) game.WriteFile("data/System.dat", c.bytes);
    bNewerFile = false;
    SystemData s;
    s.gameTitle = "kept";
    std::string error;
    EXPECT_FALSE(LoadSystemData(s, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(s.gameTitle, "kept");  // a failed load changes nothing
    EXPECT_EQ(bNewerFile.load(), c.message == newer);
  }

  TempGameFolder game("q4_settings_load");
  SystemData stored;
  stored.gameTitle = Sjis("テスト");
  game.WriteFile("Data/system.DAT", SaveDataToBytes(stored));  // names match in any letter case
  SystemData s;
  std::string error;
  EXPECT_TRUE(LoadSystemData(s, error));
  EXPECT_EQ(s.gameTitle, Sjis("テスト"));
}

TEST(SystemData, DumpAndBuildGiveTheSameBytes) {
  SystemData s;
  s.gameTitle = Sjis("ゲーム");
  s.SetSetting(27, 200);
  s.SetSetting(59, 1);
  s.messages[3] = "line\nbreak";
  s.configKeys[8].defaultText = "x.stg4";
  s.modeRankings[2].genreFlags = {0, 1, 0, 1, 1, 1};
  const std::string bytes = SaveDataToBytes(s);

  const q4data::FileType* type = q4data::FindFileTypeForFile("System.dat");
  ASSERT_NE(type, nullptr);
  q4data::Json document;
  LoadResult result;
  ASSERT_TRUE(q4data::DumpBytes(*type, bytes, document, result)) << DescribeLoadResult(result);
  EXPECT_EQ(document["data"]["setting27"], 200);
  EXPECT_EQ(document["data"]["gameTitle"], "ゲーム");
  std::string rebuilt, error;
  ASSERT_TRUE(q4data::BuildBytes(document, rebuilt, error)) << error;
  EXPECT_EQ(rebuilt, bytes);
}

}  // namespace
}  // namespace data
