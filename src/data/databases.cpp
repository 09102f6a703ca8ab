/*
 * Moves the ten project lists between memory and their files, driven by two parallel tables: one
 * gives each file's path, the other a function that reaches its list. Loading fills the caller's
 * ProjectDatabases file by file, gives up at the first failure, and then settles entry 0 of the
 * two effect lists. The step tables are not stored in the files, so they are derived from the
 * lists after a load has succeeded.
 */
#include "data/databases.h"

#include "platform/files.h"
#include "platform/log.h"

namespace data {
namespace {

// The row order must follow DatabaseId, because the id cast to a number is the subscript. A
// swapped row would read one file's bytes into another file's list.
constexpr std::array<DatabaseFile, kDatabaseCount> kFiles = {{
    {"data\\database\\AnimeSet.dat", "AnimeSet.dat", "AnimeSetData"},
    {"data\\database\\Anime.dat", "Anime.dat", "AnimeData"},
    {"data\\database\\Bmp_CharaExc.dat", "Bmp_CharaExc.dat", "CharaBitmapData"},
    {"data\\database\\SwordType.dat", "SwordType.dat", "SwordTypeData"},
    {"data\\database\\Effect.dat", "Effect.dat", "EffectData"},
    {"data\\database\\CharaEffect.dat", "CharaEffect.dat", "CharaEffectData"},
    {"data\\database\\ScrEffect.dat", "ScrEffect.dat", "ScrEffectData"},
    {"data\\database\\Picture.dat", "Picture.dat", "PictureData"},
    {"data\\database\\Sound.dat", "Sound.dat", "SoundData"},
    {"data\\database\\Bgm.dat", "Bgm.dat", "BgmData"},
}};

// The list of each file, reached through one table indexed by DatabaseId.
struct ListAccess {
  RecordSeq (*seq)(ProjectDatabases& db);
};

// The member pointer is a template argument, so lists of different record types are all reached
// through one plain function pointer type.
template <auto Member>
RecordSeq SeqOf(ProjectDatabases& db) {
  return MakeRecordSeq(db.*Member);
}

// Rows pair with kFiles by position: row 4 joins Effect.dat there to db.effects here.
constexpr std::array<ListAccess, kDatabaseCount> kLists = {{
    {&SeqOf<&ProjectDatabases::animeSets>},
    {&SeqOf<&ProjectDatabases::animes>},
    {&SeqOf<&ProjectDatabases::charaBitmaps>},
    {&SeqOf<&ProjectDatabases::swordTypes>},
    {&SeqOf<&ProjectDatabases::effects>},
    {&SeqOf<&ProjectDatabases::charaEffects>},
    {&SeqOf<&ProjectDatabases::scrEffects>},
    {&SeqOf<&ProjectDatabases::pictures>},
    {&SeqOf<&ProjectDatabases::sounds>},
    {&SeqOf<&ProjectDatabases::bgms>},
}};

size_t Index(DatabaseId id) { return static_cast<size_t>(id); }

// The user's message is made from the path and the status alone; the rest of the detail goes to
// the trace and to the caller.
DatabaseLoadResult Failure(DatabaseId id, const LoadResult& detail) {
  DatabaseLoadResult result;
  result.failedFile = static_cast<int>(id);
  result.detail = detail;
  result.messageCp932 = LoadFailureMessage(kFiles[Index(id)].path, detail.status);
  platform::Trace("%s: %s", kFiles[Index(id)].path, DescribeLoadResult(detail).c_str());
  return result;
}

// No path and no bytes both end as Unreadable, before the list is touched.
LoadResult ReadDatabaseFile(ProjectDatabases& db, DatabaseId id) {
  const std::optional<platform::fs::path> path = platform::GamePath(kFiles[Index(id)].path);
  std::optional<std::string> bytes;
  if (path) bytes = platform::ReadWholeFile(*path);
  if (!bytes) {
    LoadResult unreadable;
    unreadable.status = LoadStatus::Unreadable;
    return unreadable;
  }
  return ReadDatabase(db, id, *bytes);
}

}  // namespace

const std::array<DatabaseFile, kDatabaseCount>& DatabaseFiles() { return kFiles; }
const DatabaseFile& DatabaseFileOf(DatabaseId id) { return kFiles.at(Index(id)); }

LoadResult ReadDatabase(ProjectDatabases& db, DatabaseId id, std::string_view bytes) {
  Reader in(bytes);
  // The list is reached only once OpenReadData returns Ok, so a file refused there leaves it
  // unchanged. A failure further on can leave it partly read over.
  if (OpenReadData(in) == LoadStatus::Ok) ReadWithinMemory(in, [&] { ReadRecordSeq(in, kLists.at(Index(id)).seq(db)); });
  return ResultOf(in);
}

std::string WriteDatabase(ProjectDatabases& db, DatabaseId id) {
  Writer out = OpenWriteData();
  WriteRecordSeq(out, kLists.at(Index(id)).seq(db));
  return out.Take();
}

DatabaseLoadResult LoadDatabases(ProjectDatabases& db) {
  // Kept for the checks after the loop, when the LoadResult of each file is gone.
  std::array<uint32_t, kDatabaseCount> versions{};
  for (int i = 0; i < kDatabaseCount; ++i) {
    const DatabaseId id = static_cast<DatabaseId>(i);
    const LoadResult loaded = ReadDatabaseFile(db, id);
    // A short or damaged database is refused like a missing one: playing on
    // with the entries it lost would break every reference into it.
    if (!loaded.ok()) return Failure(id, loaded);
    versions[static_cast<size_t>(i)] = loaded.fileVersion;
  }
  const auto empty = [&versions](DatabaseId id) {
    LoadResult detail;
    detail.status = LoadStatus::BadContent;
    detail.fileVersion = versions[Index(id)];
    detail.what = "the list has no entry 0";
    return Failure(id, detail);
  };
  // These checks wait for all ten files, so a damaged Sound.dat is reported ahead of an empty
  // CharaEffect.dat.
  if (db.charaEffects.empty()) return empty(DatabaseId::CharaEffect);
  if (db.scrEffects.empty()) return empty(DatabaseId::ScrEffect);
  // Entry 0 of both effect lists means "no effect".
  db.charaEffects[0].kind = 0;
  db.scrEffects[0].kind = 0;
  // A default result has failedFile -1, which ok() takes as success.
  return {};
}

void BuildRuntimeTables(ProjectDatabases& db) {
  db.animeSteps = BuildAnimeSteps(db.animes);
  db.effectSteps = BuildEffectSteps(db.effects);
}

// The files are replaced one by one, not as a set: if the fourth fails, the first three already
// hold the new data and the last six are not attempted.
bool SaveDatabases(ProjectDatabases& db, std::string& failedPathCp932) {
  for (int i = 0; i < kDatabaseCount; ++i) {
    const DatabaseId id = static_cast<DatabaseId>(i);
    const std::optional<platform::fs::path> path = platform::GamePath(kFiles[i].path);
    if (!path || !platform::WriteFileAtomic(*path, WriteDatabase(db, id))) {
      failedPathCp932 = kFiles[i].path;
      return false;
    }
  }
  return true;
}

ProjectDatabases& GameDatabases() {
  static ProjectDatabases databases;
  return databases;
}

// On a failure the shared lists keep whatever was read up to that point, and the step tables are
// not built.
bool LoadGameDatabases(std::string& errorCp932) {
  ProjectDatabases& db = GameDatabases();
  const DatabaseLoadResult result = LoadDatabases(db);
  if (!result.ok()) {
    errorCp932 = result.messageCp932;
    return false;
  }
  BuildRuntimeTables(db);
  return true;
}

}  // namespace data
