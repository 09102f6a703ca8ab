// "System.dat" files of older versions: which settings each version stores,
// the values older files get, and the upgrades of the sections.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "data/system_data.h"
#include "data/system_data_load.h"
#include "platform/text.h"
#include "settings_fixtures.h"

namespace data {
namespace {

using platform::Sjis;
using testing::BytesAtVersion;

// A record whose every setting holds a value of its own (1000 + n, the
// colour bytes 100 + n), so a misread shows which setting went where.
SystemData Distinct() {
  SystemData s;
  // Settings 26 to 28 are single colour bytes, so they get 126 to 128; a value such as 1026 would
  // not fit.
  for (int n = 1; n <= SystemData::kSettingCount; ++n) s.SetSetting(n, n >= 26 && n <= 28 ? 100 + n : 1000 + n);
  s.gameTitle = "title";
  // The title and this list are stored behind the settings. They come back wrong if the settings
  // take up too many or too few bytes.
  s.screenMusic = {7, 8, 9, 10};
  return s;
}

// A failed load is reported but does not stop the test, so the caller still gets a record and its
// own checks add detail.
SystemData ReadBack(const std::string& bytes) {
  SystemData read;
  const LoadResult result = LoadSystemDataFromBytes(read, bytes);
  EXPECT_TRUE(result.ok()) << DescribeLoadResult(result);
  return read;
}

// The first four bytes of the file are the version and the next four the member count, hence the
// offset 4.
int32_t StoredMemberCount(const std::string& bytes) {
  int32_t n = 0;
  std::memcpy(&n, bytes.data() + 4, 4);
  return n;
}

TEST(SystemDataVersions, MemberCountPerVersion) {
  // Files of 221 to 259 store one discarded number after setting 29.
  const std::pair<uint32_t, int32_t> kCases[] = {
      {112, 6},  {113, 7},  {220, 27}, {221, 28}, {223, 28}, {224, 30}, {259, 30},
      {260, 29}, {261, 30}, {669, 38}, {670, 40}, {807, 60}, {808, 61},
  };
  // The counts show where the layout changes. From 220 to 221 the discarded number adds one; from
  // 259 to 260 it goes away again, 30 to 29; and 261 brings the count back to 30 with a setting
  // that is kept.
  SystemData s = Distinct();
  for (const auto& [version, members] : kCases) {
    SCOPED_TRACE(version);
    EXPECT_EQ(StoredMemberCount(BytesAtVersion(s, version)), members);
  }
}

struct SettingCase {
  uint32_t version;
  std::vector<std::pair<int, int32_t>> stored;    // changes to the distinct values before writing
  std::vector<std::pair<int, int32_t>> expected;  // settings after the read
};

TEST(SystemDataVersions, SettingsOfOlderFiles) {
  // An expected value of 1000 + n means the file stored setting n; another value was filled in by
  // the load. At 807, setting 58 reads 1058 from the file, while 59 is not stored yet and becomes
  // 1. Neighbouring versions pin down the exact step: 11 is 0 at 190 and 1011 at 191.
  const SettingCase kCases[] = {
      {808, {}, {{1, 1001}, {26, 126}, {27, 127}, {28, 128}, {34, 1034}, {59, 1059}, {60, 1060}, {61, 1061}}},
      {807, {}, {{58, 1058}, {59, 1}}},
      {112, {}, {{1, 1}, {2, 1002}, {5, 60}, {7, 0}, {9, 0}, {15, 1}, {18, 0}, {24, 1}, {33, 16}, {61, 2}}},
      {186, {}, {{1, 1001}, {8, 1008}, {23, 1}, {24, 1}, {25, 0}, {26, 0}, {27, 177}, {28, 0}, {29, 1}, {34, 1}}},
      {190, {}, {{9, 1009}, {11, 0}, {12, 0}}},
      {191, {}, {{11, 1011}, {12, 1012}}},
      {220, {}, {{18, 0}, {22, 0}, {29, 1029}, {30, 1}, {31, 0}, {35, 0}, {36, 1}, {59, 1}, {60, 0}}},
      {221, {}, {{29, 1029}, {30, 1}}},
      {259, {}, {{29, 1029}, {30, 1}}},
      {260, {}, {{29, 1029}, {30, 1}}},
      {261, {}, {{30, 1030}, {31, 0}}},
      // Setting 34 follows the transparent-colour switch of an older file.
      {288, {{25, 1}}, {{25, 1}, {34, 0}}},
      {288, {{25, 0}}, {{25, 0}, {34, 1}}},
      // Setting 38: 1 up to 616, 0 from 617, stored from 637.
      {616, {}, {{38, 1}}},
      {617, {}, {{38, 0}}},
      {636, {}, {{38, 0}}},
      {637, {}, {{38, 1038}}},
      {756, {}, {{35, 0}, {36, 1036}, {55, 1}}},
      {757, {}, {{35, 1035}}},
  };
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(c.version);
    SystemData stored = Distinct();
    // Applied before writing, because some upgrades depend on what the old file says: with setting
    // 25 stored as 1, setting 34 becomes 0, and the other way round.
    for (const auto& [n, value] : c.stored) stored.SetSetting(n, value);
    SystemData read = ReadBack(BytesAtVersion(stored, c.version));
    for (const auto& [n, value] : c.expected) EXPECT_EQ(read.Setting(n), value) << "setting " << n;
    // Everything after the settings is still read from its place.
    EXPECT_EQ(read.gameTitle, "title");
    // The list lies behind the settings, so it is right only if the discarded number and the
    // missing settings were accounted for.
    EXPECT_EQ(read.screenMusic, (std::vector<int32_t>{7, 8, 9, 10}));
  }
}

// Numbered texts make a shift visible: Texts("m", 3) gives m0, m1 and m2, so an inserted message
// shows by the number that follows it.
std::vector<std::string> Texts(const char* prefix, int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

// Consecutive values, so Ramp(10, 3) is 10, 11, 12. A flag that moved can be recognised by its
// value.
std::vector<uint8_t> Ramp(int first, int count) {
  std::vector<uint8_t> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<uint8_t>(first + i));
  return v;
}

std::vector<std::string> KeyNames(const SystemData& s) {
  std::vector<std::string> names;
  for (const ConfigKey& k : s.configKeys) names.push_back(k.key);
  return names;
}

// The order counts, not just the names: the checks compare the whole list, and values are looked
// up by position.
const std::vector<std::string> kFactoryKeyNames = {"Direct3D",      "WindowMode",      "Bpp",     "VSync",
                                                   "D3D_FontCache", "DD_FontCache",    "DD_VideoStretch",
                                                   "ShowFps",       "FreeStage",       "English"};

// One change to a default record, the version it is stored as, and what the record must hold after
// the load. The store step works on the current structure, and the version then decides how much
// of it reaches the file.
struct SectionCase {
  const char* what;
  uint32_t version;
  std::function<void(SystemData&)> store;
  std::function<void(const SystemData&)> check;
};

TEST(SystemDataVersions, SectionsOfOlderFiles) {
  const SectionCase kCases[] = {
      {"carry switches gain three places", 167,
       [](SystemData& s) { s.carryFlags = Ramp(10, 22); },
       [](const SystemData& s) {
         // 1 inserted at 16 (below 168), 0 at 14 (below 201), 0 at 9 (below 210).
         std::vector<uint8_t> want = Ramp(10, 9);
         // The stored flags are 10 to 31. Inserting at 16 puts the 1 before 26, inserting at 14
         // puts a 0 before 24, and inserting at 9 puts a 0 before 19. The later inserts push the
         // earlier ones back, so the 1 ends at position 18. Doing the inserts in another order
         // would give a different list.
         want.push_back(0);
         for (int v : {19, 20, 21, 22, 23, 0, 24, 25, 1, 26, 27, 28, 29, 30, 31}) want.push_back(static_cast<uint8_t>(v));
         EXPECT_EQ(s.carryFlags, want);
         EXPECT_EQ(s.carryFlags2, std::vector<uint8_t>(25, 0));
       }},
      {"map menu gains auto-save", 168,
       [](SystemData& s) {
         // The middle entry is disabled, so after the insert at position 1 the enabled flag tells
         // whether the title entry moved to position 3.
         s.mapMenu = {MenuEntry(1, "save"), MenuEntry(0, "old"), MenuEntry(1, "title")};
         s.messages = Texts("m", 14);
       },
       [](const SystemData& s) {
         ASSERT_EQ(s.mapMenu.size(), 4u);
         EXPECT_EQ(s.mapMenu[1].label, Sjis("オートセーブ"));
         EXPECT_EQ(s.mapMenu[3].enabled, 1);
         // The fourteen stored messages are followed by the three auto-save messages at 14 to 16,
         // and the list is then filled up to 29.
         ASSERT_EQ(s.messages.size(), 29u);
         EXPECT_EQ(s.messages[13], "m13");
         EXPECT_EQ(s.messages[14], Sjis("オートセーブＯＮ"));
         EXPECT_EQ(s.messages[15], Sjis("オートセーブＯＦＦ"));
         EXPECT_EQ(s.messages[16], Sjis("保存先が不明です！一度は「セーブ」して下さい！"));
       }},
      {"no unlimited-lives list before 191", 190, [](SystemData& s) { s.modeLivesFlags = {1, 1, 1, 1}; },
       [](const SystemData& s) { EXPECT_EQ(s.modeLivesFlags, (std::vector<int32_t>{0, 0, 0, 1})); }},
      {"unlimited-lives list kept from 191", 191, [](SystemData& s) { s.modeLivesFlags = {1, 0, 1, 0}; },
       [](const SystemData& s) { EXPECT_EQ(s.modeLivesFlags, (std::vector<int32_t>{1, 0, 1, 0})); }},
      {"messages gain retry and back-to-map", 192, [](SystemData& s) { s.messages = Texts("m", 27); },
       [](const SystemData& s) {
         // The 27 stored messages are split after m21 and three are inserted, which makes 30. The
         // list ends at 29, so m26 drops off the end. The back-to-map text appears twice because
         // the step for files before 756 inserts at the same position 22.
         std::vector<std::string> want = Texts("m", 22);
         for (const char* t : {"マップへ戻る", "リトライ", "マップへ戻る"}) want.push_back(Sjis(t));
         for (int i = 22; i <= 25; ++i) want.push_back("m" + std::to_string(i));
         EXPECT_EQ(s.messages, want);
       }},
      {"screen music loops only on the map before 202", 201, [](SystemData&) {},
       [](const SystemData& s) { EXPECT_EQ(s.screenMusicFlags, (std::vector<uint8_t>{0, 1, 0, 0})); }},
      {"keys of System.ini before 286", 285,
       [](SystemData& s) {
         // Five of the ten keys are stored, and their positions differ from the current ones.
         // VSync holds 5 to test the limit.
         s.configKeys = {ConfigKey("WindowMode", 1), ConfigKey("Bpp", 16), ConfigKey("VSync", 5),
                         ConfigKey("ShowFps", 0), ConfigKey("FreeStage", 0)};
         s.configKeys[4].defaultText = "c01-1.stg4";
       },
       [](const SystemData& s) {
         EXPECT_EQ(KeyNames(s), kFactoryKeyNames);
         // Stored values follow their keys: Bpp keeps 16 and moves from position 1 to 2. Keys that
         // were not stored have the values of the load, such as 2 for Direct3D.
         const std::vector<int32_t> values = {2, 1, 16, 2, 0, 1, 0, 0, 0, 0};  // VSync limited to 2
         for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(s.configKeys[i].defaultValue, values[i]) << i;
         // The text of a key moves along with it, here from position 4 to 8.
         EXPECT_EQ(s.configKeys[8].defaultText, "c01-1.stg4");
       }},
      {"keys of System.ini before 568", 567,
       [](SystemData& s) {
         // The two font cache keys and English are missing, so the stretch key moves from position
         // 4 to 6 and the frame rate key from 5 to 7.
         s.configKeys = {ConfigKey("Direct3D", 0), ConfigKey("WindowMode", 1), ConfigKey("Bpp", 32),
                         ConfigKey("VSync", 3), ConfigKey("DD_VideoStretch", 1), ConfigKey("ShowFps", 2),
                         ConfigKey("FreeStage", 0)};
       },
       [](const SystemData& s) {
         EXPECT_EQ(KeyNames(s), kFactoryKeyNames);
         EXPECT_EQ(s.configKeys[3].defaultValue, 3);  // only files before 286 are limited
         EXPECT_EQ(s.configKeys[6].defaultValue, 1);
         EXPECT_EQ(s.configKeys[7].defaultValue, 2);
       }},
      {"gauge warning and gauge numbers", 203,
       [](SystemData& s) {
         // Set to 0 throughout, so the 1 expected below cannot come from the stored record.
         for (StatusItem& item : s.statusWindowItems) item.showGaugeValue = 0;
         s.statusWindowItems.resize(3);
       },
       [](const SystemData& s) {
         // Three items were stored and the list is filled up to five. The upgrade must reach the
         // added items as well as the stored ones.
         ASSERT_EQ(s.statusWindowItems.size(), 5u);
         for (const StatusItem& item : s.statusWindowItems) EXPECT_EQ(item.showGaugeValue, 1);
         EXPECT_EQ(s.statusWindowItems[1].lowThreshold, 0);
         // The thresholds depend on the position: item 2 gets 33, while item 1 stays at 0.
         EXPECT_EQ(s.statusWindowItems[2].lowThreshold, 33);
         EXPECT_EQ(s.statusWindowItems[3].lowIsPercent, 1);
         EXPECT_EQ(s.statusWindowItems[4].lowIsPercent, 0);
       }},
      {"gauge warning stored from 587", 587,
       [](SystemData& s) { s.statusWindowItems[2].lowThreshold = 10, s.statusWindowItems[2].lowIsPercent = 0; },
       [](const SystemData& s) {
         // From 587 on the file has its own values, so the 33 and the percent switch given to
         // older files must not overwrite them.
         EXPECT_EQ(s.statusWindowItems[2].lowThreshold, 10);
         EXPECT_EQ(s.statusWindowItems[2].lowIsPercent, 0);
       }},
      {"ranking mode names stored from 674", 673, [](SystemData& s) { s.rankingModeTexts = Texts("r", 4); },
       [](const SystemData& s) { EXPECT_EQ(s.rankingModeTexts, SystemData().rankingModeTexts); }},
      {"back-to-map message before 756", 755, [](SystemData& s) { s.messages = Texts("m", 29); },
       [](const SystemData& s) {
         // The insert at 22 leaves m21 in place, moves m22 to 23 and pushes m28 out of the list.
         EXPECT_EQ(s.messages[21], "m21");
         EXPECT_EQ(s.messages[22], Sjis("マップへ戻る"));
         EXPECT_EQ(s.messages[23], "m22");
         EXPECT_EQ(s.messages[28], "m27");
       }},
      {"current files keep their sections", 808,
       [](SystemData& s) {
         // These lists already have their current lengths, 25, 29 and 5, so neither an upgrade nor
         // the padding may change them.
         s.carryFlags = Ramp(1, 25);
         s.messages = Texts("m", 29);
         s.modeRankings[1].genreFlags = {1, 0, 1, 0, 0};
       },
       [](const SystemData& s) {
         EXPECT_EQ(s.carryFlags, Ramp(1, 25));
         EXPECT_EQ(s.messages, Texts("m", 29));
         EXPECT_EQ(s.modeRankings[1].genreFlags, (std::vector<uint8_t>{1, 0, 1, 0, 0}));
       }},
  };
  for (const SectionCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh default record for each case, so that one case's changes do not reach the next.
    SystemData stored;
    c.store(stored);
    c.check(ReadBack(BytesAtVersion(stored, c.version)));
  }
}

TEST(SystemDataVersions, ShortSectionsArePaddedToWhatTheSystemReads) {
  SystemData stored;
  stored.messages = {"only"};
  stored.titleMenu.resize(2);
  // The first three keys remain, and the seven missing ones must be filled in by position.
  stored.configKeys.resize(3);
  stored.modeRankings = {ModeRanking()};
  stored.modeRankings[0].genreFlags = {1};
  // Padding sets a minimum length only, so the fifth number must not be cut off.
  stored.screenMusic = {3, 4, 5, 6, 7};  // longer than read: kept
  // The current version is used on purpose: no upgrade step applies, so it is the padding alone
  // that fills the lists.
  SystemData read = ReadBack(BytesAtVersion(stored, nDataVersion));
  EXPECT_EQ(read.messages.size(), 29u);
  EXPECT_EQ(read.messages[0], "only");
  EXPECT_EQ(read.titleMenu.size(), 7u);
  EXPECT_EQ(read.modeRankings.size(), 4u);
  // The single stored ranking is padded inside as well: its one flag stays in front and four zeros
  // follow.
  EXPECT_EQ(read.modeRankings[0].genreFlags, (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(read.screenMusic.size(), 5u);
  // Missing keys of System.ini come back as the factory keys of their places.
  EXPECT_EQ(KeyNames(read), kFactoryKeyNames);
}

}  // namespace
}  // namespace data
