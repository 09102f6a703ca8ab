#pragma once
// The project's system settings, "data\System.dat": the game's title, 61
// numbered settings (rules, display choices and a row of compatibility
// switches), then fifteen sections — carry-over switches, the status window,
// per-mode rules, messages, system sounds, screen music, the three menus,
// the ranking mode names and the keys of "System.ini".
//
// Settings are referred to by number (1–61), sections by their member name.
// A file older than the current data version is upgraded on read so that an
// old project keeps the behaviour it was made with; afterwards every section
// holds at least the entries the system reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"

namespace data {

// One item of the status window (total score, stage score, HP gauge, SP
// gauge, spare lives, in that order).
class StatusItem : public DataRecord {
 public:
  int32_t shown = 0;
  int32_t useIcon = 0;         // the 16×16 icon instead of `label`
  int32_t valueWidth = 0;      // room for the value, in 16-dot characters
  int32_t showGaugeValue = 1;  // gauges also print their number
  int32_t lowThreshold = 0;    // a gauge at or below this is drawn in its warning colour
  int32_t lowIsPercent = 0;    // lowThreshold is a percentage of the maximum
  std::string label;

  void RegisterMembers(uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

// A game mode's ranking switch and its enabled genres (score, time left,
// clear time, HP left, SP left).
class ModeRanking : public DataRecord {
 public:
  int32_t rankingOn = 0;
  std::vector<uint8_t> genreFlags = std::vector<uint8_t>(5, 1);

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
};

class MenuEntry : public DataRecord {
 public:
  int32_t enabled = 1;
  std::string label;

  MenuEntry() = default;
  MenuEntry(int32_t on, std::string text) : enabled(on), label(std::move(text)) {}
  void RegisterMembers(uint32_t version) override;
};

// A key of "System.ini" and its default: `defaultValue` for the numeric
// keys, `defaultText` for "FreeStage".
class ConfigKey : public DataRecord {
 public:
  int32_t keyReserved = 0;
  int32_t defaultValue = 0;
  std::string key;
  std::string defaultText;

  ConfigKey() = default;
  ConfigKey(std::string name, int32_t value) : defaultValue(value), key(std::move(name)) {}
  void RegisterMembers(uint32_t version) override;
};

class SystemData : public DataRecord {
 public:
  static constexpr int kSettingCount = 61;
  // The sizes every section has at least after a read (the system reads
  // these entries; a file may hold more, which are kept).
  static constexpr size_t kCarryFlagCount = 25;
  static constexpr size_t kStatusItemCount = 5;
  static constexpr size_t kModeCount = 4;  // story, challenge, free, replay
  static constexpr size_t kGenreCount = 5;
  static constexpr size_t kMessageCount = 29;
  static constexpr size_t kSystemSoundCount = 17;
  static constexpr size_t kScreenMusicCount = 4;  // title, world map, challenge list, options
  static constexpr size_t kTitleMenuCount = 7;
  static constexpr size_t kMapMenuCount = 4;
  static constexpr size_t kOptionMenuCount = 6;
  static constexpr size_t kRankingModeCount = 4;
  static constexpr size_t kConfigKeyCount = 10;

  // A new record holds the factory contents of a new project.
  SystemData();
  SystemData(const SystemData&) = default;
  SystemData& operator=(const SystemData&) = default;
  SystemData(SystemData&&) = default;
  SystemData& operator=(SystemData&&) = default;

  // Setting `number` (1–61). Numbers 26–28 are the bytes of the transparent
  // colour (0–255). A number outside 1–61 is reported like any bad index
  // ("err V[…]", the program closes in order) and reads setting 1.
  int32_t Setting(int number) const;
  // Sets a setting; numbers 26–28 keep the low byte.
  void SetSetting(int number, int32_t value);

  std::string gameTitle;  // the window title

  std::vector<uint8_t> carryFlags;   // hero properties carried into the next stage
  std::vector<uint8_t> carryFlags2;  // carried properties dropped when hero 1 dies and the stage is retried
  std::vector<StatusItem> statusWindowItems;
  std::vector<int32_t> modeLives;       // per game mode
  std::vector<int32_t> modeLivesFlags;  // per game mode: 1 = unlimited lives
  std::vector<ModeRanking> modeRankings;
  std::vector<std::string> messages;
  std::vector<std::string> systemSounds;  // sound effects 0–16
  std::vector<int32_t> screenMusic;       // music database entries, 0 = none
  std::vector<uint8_t> screenMusicFlags;  // per screen music entry: loop
  std::vector<MenuEntry> titleMenu;
  std::vector<MenuEntry> mapMenu;
  std::vector<MenuEntry> optionMenu;
  std::vector<std::string> rankingModeTexts;
  std::vector<ConfigKey> configKeys;

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
  // Upgrades an older file, then pads the sections (NormalizeLists).
  void Migrate(uint32_t fileVersion) override;

  // Pads every section to the size the system reads: numbers and switches
  // with 0, texts empty, records with new records, and missing keys of
  // "System.ini" with the factory key of that position.
  void NormalizeLists();
  // A screen music number that is no entry of the music database (of
  // `bgmEntries` entries) becomes 0, no music. The start-up calls it once
  // the databases are loaded.
  void RepairMusicNumbers(size_t bgmEntries);

 private:
  struct FactoryTag {};
  explicit SystemData(FactoryTag);
  static const SystemData& Factory();  // built once, copied by every new record

  void MigrateSettings(uint32_t fileVersion);
  void MigrateSections(uint32_t fileVersion);
  int32_t* SettingSlot(int number);

  std::array<int32_t, kSettingCount> settings_{};  // number n at n − 1; 26–28 unused
  std::array<uint8_t, 3> transparentRgb_{};        // numbers 26, 27, 28
};

// The factory key of "System.ini" at `index` (0–9): name and default.
ConfigKey FactoryConfigKey(size_t index);

// The keys of "System.ini" with their defaults as text, in the order of the
// file's ten settings: the key's name and, for "FreeStage" (index 8), its
// default text, for every other key its default number in decimal.
struct IniKeyDefault {
  std::string key;           // Shift-JIS
  std::string defaultValue;  // Shift-JIS
};
std::array<IniKeyDefault, SystemData::kConfigKeyCount> SystemIniKeys(const SystemData& system);

}  // namespace data
