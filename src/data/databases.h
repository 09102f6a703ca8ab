#pragma once
// The project databases: ten files in "data\database", each an int32 count
// and that many records after the version header, loaded once at start-up in
// a fixed order and kept for the whole run. Everything else refers to an
// entry by its index in a list.
//
// Start-up (loading the databases, then building their run-time tables):
//
//   std::string errorCp932;
//   if (!data::LoadGameDatabases(errorCp932)) {
//     platform::ReportError("%s", errorCp932.c_str());  // names the file
//     ... report the start-up's own database message and fail
//   }

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/anime_data.h"
#include "data/anime_steps.h"
#include "data/effect_data.h"
#include "data/effect_kind_data.h"
#include "data/media_data.h"
#include "data/record_io.h"
#include "data/sword_type_data.h"

namespace data {

class ProjectDatabases {
 public:
  std::vector<AnimeSetData> animeSets;
  std::vector<AnimeData> animes;
  std::vector<CharaBitmapData> charaBitmaps;
  std::vector<SwordTypeData> swordTypes;
  std::vector<EffectData> effects;
  std::vector<CharaEffectData> charaEffects;
  std::vector<ScrEffectData> scrEffects;
  std::vector<PictureData> pictures;
  std::vector<SoundData> sounds;
  std::vector<BgmData> bgms;

  // Built by BuildRuntimeTables from animes and effects.
  std::vector<AnimeSteps> animeSteps;
  std::vector<AnimeSteps> effectSteps;
};

// The ten files in their load order.
enum class DatabaseId : int {
  AnimeSet, Anime, CharaBitmap, SwordType, Effect, CharaEffect, ScrEffect, Picture, Sound, Bgm,
};
inline constexpr int kDatabaseCount = 10;

struct DatabaseFile {
  const char* path;        // the stored game path, "data\database\AnimeSet.dat"
  const char* fileName;    // "AnimeSet.dat"
  const char* recordType;  // "AnimeSetData"
};
const std::array<DatabaseFile, kDatabaseCount>& DatabaseFiles();
const DatabaseFile& DatabaseFileOf(DatabaseId id);

// Reads the bytes of one database file (with its header) into its list. The
// list is read over: entries already there are read anew, surplus ones are
// removed, new ones start from the record's defaults.
LoadResult ReadDatabase(ProjectDatabases& db, DatabaseId id, std::string_view bytes);
// The bytes of one database file, written at nDataVersion.
std::string WriteDatabase(ProjectDatabases& db, DatabaseId id);

struct DatabaseLoadResult {
  int failedFile = -1;       // the DatabaseId of the file that failed; -1 when all loaded
  LoadResult detail;         // how it failed
  std::string messageCp932;  // the user's message, naming the file's path

  bool ok() const { return failedFile < 0; }
};

// Loads the ten files from the game folder in their order and stops at the
// first that cannot be read, is newer than this program, is damaged or ends
// early; the result's message is the plain or the newer-version failure
// text with the file's path. After the tenth file, entry 0 of both effect
// lists gets kind 0 (none); an empty effect list fails naming its file, as
// there is no entry 0 to set. Nothing is shown and nothing exits here.
DatabaseLoadResult LoadDatabases(ProjectDatabases& db);
// The step lists of the animations and effects.
void BuildRuntimeTables(ProjectDatabases& db);
// Writes the ten files into the game folder, each whole or not at all. On a
// failure returns false with the path of the file not written.
bool SaveDatabases(ProjectDatabases& db, std::string& failedPathCp932);

// The process-wide databases of the running game.
ProjectDatabases& GameDatabases();
// Start-up: LoadDatabases into GameDatabases, then BuildRuntimeTables. On a
// failure returns false with the message naming the file (Shift-JIS).
bool LoadGameDatabases(std::string& errorCp932);

}  // namespace data
