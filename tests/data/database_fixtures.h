#pragma once
// Builders for the database tests: stored bytes of records at any version,
// a small set of the ten databases, and a temporary game folder.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/databases.h"
#include "platform/files.h"
#include "platform/text.h"
#include "test_records.h"

namespace data::testing {

inline std::string Le16(int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
inline std::string Le8(int8_t v) { return std::string(1, static_cast<char>(v)); }

// A text in its stored form.
inline std::string Str(const std::string& text) {
  if (text.empty()) return Le32(1);
  return Le32(static_cast<int32_t>(text.size() + 1)) + text + std::string(1, '\0');
}

// The generic part of a record: the member entries (their bytes) and texts.
inline std::string Generic(const std::vector<std::string>& members, const std::vector<std::string>& texts) {
  std::string s = Le32(static_cast<int32_t>(members.size()));
  for (const std::string& m : members) s += m;
  s += Le32(static_cast<int32_t>(texts.size()));
  for (const std::string& t : texts) s += Str(t);
  return s;
}

// A whole database file: header, count, records.
inline std::string DatabaseBytes(uint32_t version, const std::vector<std::string>& records) {
  std::string s(reinterpret_cast<const char*>(&version), 4);
  s += Le32(static_cast<int32_t>(records.size()));
  for (const std::string& r : records) s += r;
  return s;
}

// A small project: a few entries in each of the ten lists.
inline ProjectDatabases SmallDatabases() {
  ProjectDatabases db;
  db.animeSets.resize(2);
  db.animeSets[1].name = platform::Sjis("主人公");
  db.animeSets[1].flyingShift = 12;
  db.animes.resize(3);
  db.animes[1].name = "walk";
  db.animes[1].frames = std::vector<AnimeFrame>(3);
  for (int j = 0; j < 3; ++j) db.animes[1].frames[j].cell = j + 1, db.animes[1].frames[j].time = 2;
  db.animes[1].frames[0].loopStart = 0;
  db.charaBitmaps.resize(2);
  db.charaBitmaps[1].file = "bmp\\chara_sp\\Boss.bmp";
  db.charaBitmaps[1].cellSizeOn = 1;
  db.charaBitmaps[1].cellSize = 3;
  db.swordTypes.resize(2);
  db.swordTypes[1].frames.resize(2);
  db.swordTypes[1].frames[1].swordFrameValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  db.effects.resize(2);
  db.effects[1].file = "bmp\\effect\\Hit.bmp";
  db.effects[1].effectValue2 = 32;
  db.effects[1].frames.resize(2);
  db.charaEffects.resize(2);
  db.charaEffects[0].kind = 3;  // entry 0 means "none" once loaded
  db.charaEffects[1].kind = 6;
  db.charaEffects[1].params = {10, 2, 0, 0, 0};
  db.scrEffects.resize(2);
  db.scrEffects[0].kind = 2;
  db.scrEffects[1].kind = 2;
  db.pictures.resize(2);
  db.sounds.resize(3);
  db.sounds[2].file = "wave\\Jump.wav";
  db.sounds[2].mediaValue = 5;
  db.bgms.resize(2);
  db.bgms[1].file = "bgm\\Stage1.ogg";
  return db;
}

// A temporary game folder with "data\database", set as the game root for
// the test's lifetime.
class TempGame {
 public:
  explicit TempGame(const std::string& tag) {
    root_ = std::filesystem::temp_directory_path() / ("q4_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data" / "database");
    platform::SetGameRoot(root_);
  }
  ~TempGame() {
    platform::SetGameRoot(".");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path File(DatabaseId id) const {
    return root_ / "data" / "database" / DatabaseFileOf(id).fileName;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace data::testing
