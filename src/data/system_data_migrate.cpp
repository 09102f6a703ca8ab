// Upgrades of "System.dat" files written by older versions. Each step applies
// when the file's version is below its threshold, in ascending order of the
// thresholds. The settings and the sections are upgraded separately: no
// section step reads a setting and no setting step reads a section.
#include <algorithm>

#include "data/system_data.h"
#include "data/system_data_tables.h"
#include "platform/text.h"

namespace data {
namespace {

using platform::Sjis;

// Resizes `list` to `size`, inserts `value` at `position` (the later entries
// move up by one) and drops the entry pushed past the end.
template <class T>
void InsertKeepingSize(std::vector<T>& list, size_t size, size_t position, const T& value) {
  list.resize(size);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), value);
  list.resize(size);
}

}  // namespace

void SystemData::MigrateSettings(uint32_t fileVersion) {
  // In number order: the one setting whose older value depends on another
  // (34 on 25) also comes after it in threshold order.
  for (int n = 1; n <= kSettingCount; ++n) {
    const SettingSpec& row = kSettings[n - 1];
    if (fileVersion >= row.from) continue;
    switch (row.rule) {
      case OlderRule::Value: SetSetting(n, row.older); break;
      case OlderRule::OneWithoutRgbKey: SetSetting(n, Setting(25) == 0 ? 1 : 0); break;
      case OlderRule::OneUpTo616: SetSetting(n, fileVersion <= 616 ? 1 : 0); break;
    }
  }
}

void SystemData::MigrateSections(uint32_t v) {
  if (v < 168) InsertKeepingSize<uint8_t>(carryFlags, kCarryFlagCount, 16, 1);
  if (v < 169) {
    // The map menu gained "オートセーブ", and the messages its three texts.
    mapMenu.resize(kMapMenuCount);
    mapMenu[1].label = Sjis("オートセーブ");
    messages.resize(kMessageCount);
    messages[14] = Sjis("オートセーブＯＮ");
    messages[15] = Sjis("オートセーブＯＦＦ");
    messages[16] = Sjis("保存先が不明です！一度は「セーブ」して下さい！");
  }
  if (v < 181) {
    // Rankings gained genres; an old project ranks in all of them.
    for (ModeRanking& ranking : modeRankings) ranking.genreFlags.resize(kGenreCount, 1);
  }
  if (v < 191) modeLivesFlags = {0, 0, 0, 1};
  if (v < 193) {
    InsertKeepingSize(messages, kMessageCount, 22, Sjis("リトライ"));
    InsertKeepingSize(messages, kMessageCount, 23, Sjis("マップへ戻る"));
  }
  if (v < 201) InsertKeepingSize<uint8_t>(carryFlags, kCarryFlagCount, 14, 0);
  if (v < 202) screenMusicFlags = {0, 1, 0, 0};
  if (v < 210) InsertKeepingSize<uint8_t>(carryFlags, kCarryFlagCount, 9, 0);
  if (v < 286) {
    InsertKeepingSize(configKeys, kConfigKeyCount, 0, FactoryConfigKey(kKeyDirect3D));
    configKeys[3].defaultValue = std::min(configKeys[3].defaultValue, 2);  // "VSync"
  }
  if (v < 501) carryFlags2.assign(kCarryFlagCount, 0);
  if (v < 567) InsertKeepingSize(configKeys, kConfigKeyCount, 4, FactoryConfigKey(kKeyDDVideoStretch));
  if (v < 568) {
    InsertKeepingSize(configKeys, kConfigKeyCount, 4, FactoryConfigKey(kKeyD3DFontCache));
    InsertKeepingSize(configKeys, kConfigKeyCount, 5, FactoryConfigKey(kKeyDDFontCache));
  }
  if (v < 587) {
    statusWindowItems.resize(kStatusItemCount);
    for (size_t gauge : {2u, 3u}) {
      statusWindowItems[gauge].lowThreshold = 33;
      statusWindowItems[gauge].lowIsPercent = 1;
    }
  }
  if (v < 672) InsertKeepingSize(configKeys, kConfigKeyCount, 9, FactoryConfigKey(kKeyEnglish));
  if (v < 756) InsertKeepingSize(messages, kMessageCount, 22, Sjis("マップへ戻る"));
}

}  // namespace data
