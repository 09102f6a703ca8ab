// Loading the ten databases from a game folder: their order, the failure
// texts naming each file, the final step on the effect lists, saving.
#include <gtest/gtest.h>

#include <fstream>

#include "database_fixtures.h"

namespace data {
namespace {

using testing::DatabaseBytes;
using testing::SmallDatabases;
using testing::TempGame;

// Saves a small project into a temporary game folder, damages or renames files there, and checks
// what a load then yields. The fixture writes a full set before each test, so a test only has to
// spoil the file it is about. Sizes reduces a project to ten counts in the order of DatabaseId,
// which lets a file's index also pick its list when a test checks how far a load got.
std::array<size_t, kDatabaseCount> Sizes(const ProjectDatabases& db) {
  return {db.animeSets.size(), db.animes.size(),       db.charaBitmaps.size(), db.swordTypes.size(),
          db.effects.size(),   db.charaEffects.size(), db.scrEffects.size(),   db.pictures.size(),
          db.sounds.size(),    db.bgms.size()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the next load opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DatabaseLoad : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the game root already points at the new folder when the databases
  // are saved.
  TempGame game{"databases"};
  ProjectDatabases source = SmallDatabases();

  void SetUp() override {
    std::string failed;
    ASSERT_TRUE(SaveDatabases(source, failed)) << failed;
  }
};

TEST_F(DatabaseLoad, LoadsAllTenInOrderAndBuildsTheTables) {
  ProjectDatabases db;
  const DatabaseLoadResult result = LoadDatabases(db);
  ASSERT_TRUE(result.ok()) << result.messageCp932;
  EXPECT_EQ(Sizes(db), Sizes(source));
  EXPECT_EQ(db.animeSets[1].name, source.animeSets[1].name);
  EXPECT_EQ(db.animeSets[1].flyingShift, 12);
  // Cell size 3 with its switch on: 3 * 32 = 96.
  EXPECT_EQ(db.charaBitmaps[1].CellHeight(), 96);
  EXPECT_EQ(db.swordTypes[1].frames[1].swordFrameValues[9], 10);
  EXPECT_EQ(db.sounds[2].file, "wave\\Jump.wav");
  EXPECT_EQ(db.sounds[2].mediaValue, 5);
  // Entry 0 of both effect lists is "no effect"; the others keep their kind.
  EXPECT_EQ(db.charaEffects[0].kind, 0);
  // The source held kinds 3 and 2 in these two entries, so a zero here is not just an unset field.
  EXPECT_EQ(db.scrEffects[0].kind, 0);
  EXPECT_EQ(db.charaEffects[1].kind, 6);
  EXPECT_EQ(db.scrEffects[1].kind, 2);

  BuildRuntimeTables(db);
  ASSERT_EQ(db.animeSteps.size(), 3u);
  // Three frames and the closing step.
  EXPECT_EQ(db.animeSteps[1].size(), 4u);
  // The stored time 2 becomes 12, six for each unit.
  EXPECT_EQ(db.animeSteps[1][0], (AnimeStep{1, 12, false}));
  ASSERT_EQ(db.effectSteps.size(), 2u);
  EXPECT_EQ(db.effectSteps[1].back(), (AnimeStep{kEndCell, 0, false}));
}

TEST_F(DatabaseLoad, EachFileStopsTheLoadWithItsMessage) {
  const std::string plain = platform::Sjis(" の読み込みに失敗しました！");
  const std::string newer =
      platform::Sjis(" の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。");
  enum class Damage { Missing, Newer, Truncated, Garbage };
  for (int i = 0; i < kDatabaseCount; ++i) {
    const DatabaseId id = static_cast<DatabaseId>(i);
    const std::filesystem::path file = game.File(id);
    const std::string good = WriteDatabase(source, id);
    for (const Damage damage : {Damage::Missing, Damage::Newer, Damage::Truncated, Damage::Garbage}) {
      SCOPED_TRACE(std::string(DatabaseFileOf(id).fileName) + " damage " + std::to_string(static_cast<int>(damage)));
      std::string bytes = good;
      // Bytes 0 to 3 hold the version and bytes 4 to 7 the record count. 809 is one above the
      // current version, and -1 is a count no file can have.
      if (damage == Damage::Newer) bytes.replace(0, 4, testing::Le32(809));
      if (damage == Damage::Truncated) bytes.resize(bytes.size() - 3);
      if (damage == Damage::Garbage) bytes.replace(4, 4, testing::Le32(-1));
      if (damage == Damage::Missing) std::filesystem::remove(file);
      else WriteFile(file, bytes);

      ProjectDatabases db;
      const DatabaseLoadResult result = LoadDatabases(db);
      EXPECT_EQ(result.failedFile, i);
      EXPECT_EQ(result.messageCp932,
                std::string(DatabaseFileOf(id).path) + (damage == Damage::Newer ? newer : plain));
      // The files before it are read, none after it.
      const auto sizes = Sizes(db), expected = Sizes(source);
      for (int j = 0; j < i; ++j) EXPECT_EQ(sizes[j], expected[j]) << j;
      // The project was fresh before the load, so a count of zero means the list was never filled.
      for (int j = i + 1; j < kDatabaseCount; ++j) EXPECT_EQ(sizes[j], 0u) << j;
    }
    // Without the good file back in place, the passes for later databases would all stop at this
    // one.
    WriteFile(file, good);
  }
}

TEST_F(DatabaseLoad, TheStartUpCallGivesTheMessageOfTheThirdFile) {
  std::filesystem::remove(game.File(DatabaseId::CharaBitmap));
  std::string error;
  EXPECT_FALSE(LoadGameDatabases(error));
  EXPECT_EQ(error, platform::Sjis("data\\database\\Bmp_CharaExc.dat の読み込みに失敗しました！"));
}

TEST_F(DatabaseLoad, AnEmptyEffectListFailsInsteadOfReachingEntryZero) {
  for (const DatabaseId id : {DatabaseId::CharaEffect, DatabaseId::ScrEffect}) {
    SCOPED_TRACE(DatabaseFileOf(id).fileName);
    const std::string good = WriteDatabase(source, id);
    // A well-formed file of the current version with a count of 0: there is no entry 0 to turn
    // into "no effect", so the load has to report the file.
    WriteFile(game.File(id), DatabaseBytes(nDataVersion, {}));
    ProjectDatabases db;
    const DatabaseLoadResult result = LoadDatabases(db);
    EXPECT_EQ(result.failedFile, static_cast<int>(id));
    EXPECT_EQ(result.messageCp932, std::string(DatabaseFileOf(id).path) + platform::Sjis(" の読み込みに失敗しました！"));
    // The character effects load before the screen effects, so the second pass would fail on the
    // wrong file if this one stayed empty.
    WriteFile(game.File(id), good);
  }
}

TEST_F(DatabaseLoad, ListsAreReadOver) {
  ProjectDatabases db;
  // One list starts longer than its file (5 against 3) and one shorter (1 against 2), so both
  // shrinking and growing are covered.
  db.sounds.resize(5);
  db.sounds[0].name = "old";
  db.animeSets.resize(1);
  db.animeSets[0].animes.resize(1);
  ASSERT_TRUE(LoadDatabases(db).ok());
  EXPECT_EQ(db.sounds.size(), 3u);
  EXPECT_EQ(db.sounds[0].name, "");
  EXPECT_EQ(db.animeSets.size(), 2u);
  // The nested list is replaced too: the saved set holds the four default animations, not the
  // single one prepared above.
  EXPECT_EQ(db.animeSets[0].animes.size(), 4u);
}

TEST_F(DatabaseLoad, FilesAreFoundWhateverTheirLetterCase) {
  const std::filesystem::path file = game.File(DatabaseId::Bgm);
  // Where the file system tells letter case apart, the usual name no longer exists, so only a
  // search that ignores case finds the file.
  std::filesystem::rename(file, file.parent_path() / "BGM.DAT");
  ProjectDatabases db;
  EXPECT_TRUE(LoadDatabases(db).ok());
  EXPECT_EQ(db.bgms[1].file, "bgm\\Stage1.ogg");
}

}  // namespace
}  // namespace data
