// The databases through the data tool: dump then build gives the same bytes
// for every file type, and the default game's sources load as the player
// loads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "database_fixtures.h"
#include "q4data/commands.h"

namespace data {
namespace {

using testing::SmallDatabases;
using testing::TempGame;

TEST(DatabaseTool, DumpThenBuildGivesTheSameBytes) {
  ProjectDatabases db = SmallDatabases();
  db.animeSets[1].animes[2].frames.resize(3);
  db.scrEffects[1].name = platform::Sjis("振動（横）\n二行目");
  db.pictures[1].name = "\xff\x80";  // bytes that are not CP932 survive as well
  for (int i = 0; i < kDatabaseCount; ++i) {
    const DatabaseId id = static_cast<DatabaseId>(i);
    SCOPED_TRACE(DatabaseFileOf(id).fileName);
    const q4data::FileType* type = q4data::FindFileTypeForFile(DatabaseFileOf(id).fileName);
    ASSERT_NE(type, nullptr);
    const std::string bytes = WriteDatabase(db, id);
    q4data::Json document;
    LoadResult result;
    ASSERT_TRUE(q4data::DumpBytes(*type, bytes, document, result)) << DescribeLoadResult(result);
    std::string built, error;
    ASSERT_TRUE(q4data::BuildBytes(q4data::Json::parse(document.dump()), built, error)) << error;
    EXPECT_EQ(built, bytes);
  }
}

TEST(DatabaseTool, TheDefaultGameLoads) {
  TempGame game("default_databases");
  const std::filesystem::path sources = std::filesystem::path(Q4_TEST_DATA_DIR) / "../../game/default/database";
  for (int i = 0; i < kDatabaseCount; ++i) {
    const DatabaseId id = static_cast<DatabaseId>(i);
    SCOPED_TRACE(DatabaseFileOf(id).fileName);
    std::ifstream in(sources / (std::string(DatabaseFileOf(id).fileName) + ".json"));
    ASSERT_TRUE(in) << "no source";
    std::string bytes, error;
    ASSERT_TRUE(q4data::BuildBytes(q4data::Json::parse(in), bytes, error)) << error;
    std::ofstream(game.File(id), std::ios::binary) << bytes;
  }
  ProjectDatabases db;
  const DatabaseLoadResult result = LoadDatabases(db);
  ASSERT_TRUE(result.ok()) << DescribeLoadResult(result.detail);
  BuildRuntimeTables(db);
  // What the rest of the game relies on: four basic animations per set, a
  // sound at entry 11 (the sound a new item plays), "none" at entry 0 of the
  // effect lists, and every referenced file named.
  for (const AnimeSetData& set : db.animeSets) EXPECT_EQ(set.animes.size(), kBasicAnimeCount);
  ASSERT_GT(db.sounds.size(), 11u);
  EXPECT_FALSE(db.sounds[11].file.empty());
  EXPECT_EQ(db.charaEffects[0].kind, 0);
  EXPECT_EQ(db.scrEffects[0].kind, 0);
  for (size_t i = 1; i < db.effects.size(); ++i) {
    EXPECT_FALSE(db.effects[i].file.empty()) << i;
    EXPECT_GT(db.effects[i].effectValue2, 0) << i;
    EXPECT_EQ(db.effectSteps[i].back().cell, kEndCell) << i;
  }
}

}  // namespace
}  // namespace data
