/*
 * Holds the game's system settings and lists, from factory values through loading to repair. The
 * kSettings table drives both the factory constructor and RegisterMembers, giving each numbered
 * setting its factory value and first version; Content lays out the lists that follow. A new
 * object is a copy of one shared factory object, so whatever an older file lacks starts from the
 * factory value. After a read, Migrate upgrades older files and then brings short lists up to
 * their fixed sizes, while music numbers are checked separately once the number of BGM entries is
 * known.
 */
#include "data/system_data.h"

#include <algorithm>

#include "data/at.h"
#include "data/system_data_tables.h"
#include "platform/text.h"

namespace data {
namespace {

using platform::Sjis;

// The names of the settings in the data tool's JSON: "setting1" … "setting61".
const char* SettingName(int number) {
  // Member tables keep only the pointer to a name, so the strings must outlive every registration;
  // the static array is built once and never changes. Numbers start at 1, so names[0] is
  // "setting1".
  static const std::array<std::string, SystemData::kSettingCount> names = [] {
    std::array<std::string, SystemData::kSettingCount> n;
    for (int i = 0; i < SystemData::kSettingCount; ++i) n[i] = "setting" + std::to_string(i + 1);
    return n;
  }();
  return names[number - 1].c_str();
}

// Settings 26 to 28 live in transparentRgb_ at index number - 26, while the others are int32
// values in settings_ at number - 1. Every access by number has to make this distinction.
bool IsColourByte(int number) { return number >= 26 && number <= 28; }

std::vector<std::string> SjisList(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* text : utf8) out.push_back(Sjis(text));
  return out;
}

std::vector<MenuEntry> Menu(std::initializer_list<const char*> labels) {
  std::vector<MenuEntry> out;
  for (const char* label : labels) out.emplace_back(1, Sjis(label));
  return out;
}

StatusItem Item(int32_t valueWidth, const char* label, int32_t lowThreshold, int32_t lowIsPercent) {
  StatusItem item;
  item.shown = 1;
  item.valueWidth = valueWidth;
  item.showGaugeValue = 1;
  item.lowThreshold = lowThreshold;
  item.lowIsPercent = lowIsPercent;
  item.label = Sjis(label);
  return item;
}

ModeRanking Ranking(int32_t on) {
  ModeRanking ranking;
  ranking.rankingOn = on;
  return ranking;
}

template <class T>
void PadTo(std::vector<T>& list, size_t size, const T& value = T()) {
  // Only lengthens: a list that is already longer keeps all its entries.
  if (list.size() < size) list.resize(size, value);
}

}  // namespace

void StatusItem::RegisterMembers(uint32_t version) {
  AddMember("shown", shown);
  AddMember("useIcon", useIcon);
  AddMember("valueWidth", valueWidth);
  if (version >= 204) AddMember("showGaugeValue", showGaugeValue);
  if (version >= 587) {
    AddMember("lowThreshold", lowThreshold);
    AddMember("lowIsPercent", lowIsPercent);
  }
  AddString("label", label);
}

void StatusItem::Migrate(uint32_t fileVersion) {
  // The item was made afresh for the read and a file before 204 has no value for this field, so it
  // is switched on here.
  if (fileVersion < 204) showGaugeValue = 1;
}

void ModeRanking::RegisterMembers(uint32_t) { AddMember("rankingOn", rankingOn); }

void ModeRanking::Content(ContentVisitor& visitor, uint32_t) { visitor.Numbers("genreFlags", genreFlags); }

void MenuEntry::RegisterMembers(uint32_t) {
  AddMember("enabled", enabled);
  AddString("label", label);
}

void ConfigKey::RegisterMembers(uint32_t) {
  AddMember("keyReserved", keyReserved);
  AddMember("defaultValue", defaultValue);
  AddString("key", key);
  AddString("defaultText", defaultText);
}

ConfigKey FactoryConfigKey(size_t index) {
  // An index past the table gives the last factory key instead of reading outside it; the table
  // must not be empty, or size() - 1 would wrap around.
  const FactoryKey& k = kFactoryConfigKeys[std::min(index, kFactoryConfigKeys.size() - 1)];
  return ConfigKey(k.key, k.defaultValue);
}

SystemData::SystemData() : SystemData(Factory()) {}

const SystemData& SystemData::Factory() {
  // The tag constructor is essential: the default constructor copies Factory(), so using it here
  // would re-enter the initialisation of this same static.
  static const SystemData factory{FactoryTag{}};
  return factory;
}

SystemData::SystemData(FactoryTag) {
  // Going through SetSetting sends the three colour bytes to their own array.
  for (int n = 1; n <= kSettingCount; ++n) SetSetting(n, kSettings[n - 1].factory);
  carryFlags.assign(kCarryFlagCount, 0);
  carryFlags2.assign(kCarryFlagCount, 0);
  statusWindowItems = {Item(8, "スコア", 0, 0), Item(8, "ステージ", 0, 0), Item(3, "HP", 33, 1),
                       Item(3, "SP", 33, 1), Item(2, "人", 0, 0)};
  modeLives = {5, 5, 5, 99};
  modeLivesFlags = {1, 1, 1, 1};
  modeRankings = {Ranking(1), Ranking(1), Ranking(1), Ranking(0)};
  // The texts carry no keys, only positions, so the empty 23rd one has to stay or all those after
  // it would move up by one.
  messages = SjisList({"ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間",
                       "クリア時間", "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする",
                       "やっぱりやめる", "オートセーブＯＮ", "オートセーブＯＦＦ",
                       "保存先が不明です！一度は「セーブ」して下さい！", "タイトルへ戻る", "やっぱりやめる",
                       "しゅうりょう", "つづける", "リトライ", "", "リトライ", "マップへ戻る",
                       "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
                       "F3キーでランキングへ登録"});
  systemSounds.assign(kFactorySystemSounds.begin(), kFactorySystemSounds.end());
  screenMusic.assign(kScreenMusicCount, 0);
  screenMusicFlags.assign(kScreenMusicCount, 1);
  titleMenu = Menu({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"});
  mapMenu = Menu({"セーブ", "オートセーブ", "もどる", "タイトルへ"});
  optionMenu = Menu({"BGM", "SE", "ランキング登録", "ランキング登録名", "もどる", ""});
  rankingModeTexts = SjisList({"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                               "自動登録（登録名固定）"});
  for (size_t i = 0; i < kConfigKeyCount; ++i) configKeys.push_back(FactoryConfigKey(i));
}

int32_t* SystemData::SettingSlot(int number) {
  // A colour byte cannot be reached through an int32 pointer, so callers must expect null for 26
  // to 28.
  if (IsColourByte(number)) return nullptr;
  // Widened before the subtraction, so that even the lowest int does not overflow.
  return &At(settings_, static_cast<long long>(number) - 1);
}

int32_t SystemData::Setting(int number) const {
  if (IsColourByte(number)) return transparentRgb_[number - 26];
  return At(settings_, static_cast<long long>(number) - 1);
}

void SystemData::SetSetting(int number, int32_t value) {
  // Has to come first, because SettingSlot returns null for these numbers and its result is
  // dereferenced below. Only the low 8 bits are kept: 300 becomes 44.
  if (IsColourByte(number)) {
    transparentRgb_[number - 26] = static_cast<uint8_t>(value);
    return;
  }
  *SettingSlot(number) = value;
}

void SystemData::RegisterMembers(uint32_t version) {
  // Ascending number is also the stored order. A setting newer than the file is skipped without
  // taking up bytes, and the object keeps the value it had.
  for (int n = 1; n <= kSettingCount; ++n) {
    if (version < kSettings[n - 1].from) continue;
    if (IsColourByte(n)) AddMember(SettingName(n), transparentRgb_[n - 26]);
    else AddMember(SettingName(n), settings_[n - 1]);
    // Versions 221 to 259 stored one more number after setting 29, no longer used.
    if (n == 29 && version >= 221 && version <= 259) AddDropped(4);
  }
  AddString("gameTitle", gameTitle);
}

// The order of the calls is the order in the file, and a list skipped for an old version is left
// as it was before the read.
void SystemData::Content(ContentVisitor& v, uint32_t version) {
  v.Numbers("carryFlags", carryFlags);
  if (version >= 501) v.Numbers("carryFlags2", carryFlags2);
  // EmptyFirst keeps factory entries from showing through. A version 500 file stores no
  // lowThreshold; read over in place, the third item would keep the factory's 33 whatever item the
  // file puts there.
  v.Records("statusWindowItems", statusWindowItems, Refill::EmptyFirst);
  v.Numbers("modeLives", modeLives);
  if (version >= 191) v.Numbers("modeLivesFlags", modeLivesFlags);
  if (version >= 186) v.Records("modeRankings", modeRankings, Refill::EmptyFirst);
  v.Texts("messages", messages);
  v.Texts("systemSounds", systemSounds);
  v.Numbers("screenMusic", screenMusic);
  if (version >= 202) v.Numbers("screenMusicFlags", screenMusicFlags);
  v.Records("titleMenu", titleMenu, Refill::EmptyFirst);
  v.Records("mapMenu", mapMenu, Refill::EmptyFirst);
  v.Records("optionMenu", optionMenu, Refill::EmptyFirst);
  if (version >= 674) v.Texts("rankingModeTexts", rankingModeTexts);
  v.Records("configKeys", configKeys, Refill::EmptyFirst);
}

void SystemData::Migrate(uint32_t fileVersion) {
  if (fileVersion < nDataVersion) {
    MigrateSettings(fileVersion);
    MigrateSections(fileVersion);
  }
  // Outside the condition because a file of the current version can also hold short lists or end
  // early.
  NormalizeLists();
}

// Missing entries are filled with zeros, empty texts or default-constructed records, not with
// factory values. The exception is configKeys, whose size serves as the index: a list of 3 next
// receives factory key 3, so each gap gets the key belonging to its position.
void SystemData::NormalizeLists() {
  PadTo(carryFlags, kCarryFlagCount);
  PadTo(carryFlags2, kCarryFlagCount);
  PadTo(statusWindowItems, kStatusItemCount);
  PadTo(modeLives, kModeCount);
  PadTo(modeLivesFlags, kModeCount);
  PadTo(modeRankings, kModeCount);
  // Runs after modeRankings was padded, so that rankings added there get their genre flags too.
  for (ModeRanking& ranking : modeRankings) PadTo(ranking.genreFlags, kGenreCount);
  PadTo(messages, kMessageCount);
  PadTo(systemSounds, kSystemSoundCount);
  PadTo(screenMusic, kScreenMusicCount);
  PadTo(screenMusicFlags, kScreenMusicCount);
  PadTo(titleMenu, kTitleMenuCount);
  PadTo(mapMenu, kMapMenuCount);
  PadTo(optionMenu, kOptionMenuCount);
  PadTo(rankingModeTexts, kRankingModeCount);
  while (configKeys.size() < kConfigKeyCount) configKeys.push_back(FactoryConfigKey(configKeys.size()));
}

void SystemData::RepairMusicNumbers(size_t bgmEntries) {
  for (int32_t& music : screenMusic) {
    // With 10 entries, 0 to 9 are kept while 10 and -1 become 0. With no entries at all,
    // everything becomes 0.
    if (music < 0 || static_cast<size_t>(music) >= bgmEntries) music = 0;
  }
}

std::array<IniKeyDefault, SystemData::kConfigKeyCount> SystemIniKeys(const SystemData& system) {
  constexpr size_t kFreeStage = 8;
  std::array<IniKeyDefault, SystemData::kConfigKeyCount> keys;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Falls back to the factory key at the same position, so the result is complete even for a
    // list that was never padded.
    const ConfigKey entry = i < system.configKeys.size() ? system.configKeys[i] : FactoryConfigKey(i);
    keys[i].key = entry.key;
    // The ninth key takes its default from the entry's text; the others turn their number into
    // text.
    keys[i].defaultValue = i == kFreeStage ? entry.defaultText : std::to_string(entry.defaultValue);
  }
  return keys;
}

}  // namespace data
