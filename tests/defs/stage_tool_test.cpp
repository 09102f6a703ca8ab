// The data tool's stage files: names, dump and build, the common palette of
// the game folder, and the check's notes on repaired indices.
#include <gtest/gtest.h>

#include "data/databases.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/record_io.h"
#include "defs/common_palette.h"
#include "defs/defs_test_util.h"
#include "defs/stage_data.h"
#include "defs/stage_file.h"
#include "defs/stage_test_util.h"
#include "flow/flow_record.h"
#include "q4data/commands.h"
#include "q4data/file_types.h"

namespace defs {
namespace {

namespace fs = std::filesystem;
using testing::Hero;

TEST(StageTool, StageFilesAreNamedByRevision) {
  const struct {
    const char* name;
    bool stage;
  } kNames[] = {{"Default.stg4_000", true}, {"c01-1.STG4_123", true}, {"Default.stg4_", false},
                {"Default.stg4_1000", false}, {"Default.stg4_12a", false}, {"Default.stg4", false}};
  for (const auto& c : kNames) {
    SCOPED_TRACE(c.name);
    const q4data::FileType* type = q4data::FindFileTypeForFile(c.name);
    EXPECT_EQ(type != nullptr && type->Name() == "Stage", c.stage);
  }
}

class StageToolFolder : public ::testing::Test {
 protected:
  StageToolFolder() : root_(fs::temp_directory_path() / ("q4_stage_tool_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "stg4");
  }
  ~StageToolFolder() override { fs::remove_all(root_); }

  void WriteCommonPalette() {
    CommonPalette palette;
    palette.blocks.resize(3);
    palette.blocks[2].graphic = 6;
    palette.blocks[2].kind = 2;
    ASSERT_TRUE(SaveCommonPalette(palette, root_ / "CommonPalette.cplt4"));
  }
  // A stage whose blocks link to common entry 2 and to common entry 9 (past
  // the end), whose walker carries placed item 5 (none placed) and whose
  // item links to stage palette entry 7 (past the end).
  fs::path WriteStage() {
    StageData s;
    s.charas.push_back(Hero(1, 1));
    Placed<BlockData> linked;
    linked.paletteKind = kCommonPalette;
    linked.paletteIndex = 2;
    linked.inherit[2] = linked.inherit[6] = 1;
    linked.graphic = 6;
    linked.kind = 2;
    s.blocks.push_back(linked);
    Placed<BlockData> dangling = linked;
    dangling.paletteIndex = 9;
    s.blocks.push_back(dangling);
    Placed<CharaData> walker;
    walker.heldItem = 5;
    s.charas.push_back(walker);
    Placed<ItemData> item;
    item.paletteKind = kStagePalette;
    item.paletteIndex = 7;
    s.items.push_back(item);
    // Written without the stage's normalisation, against palettes long
    // enough for every link: the links as a foreign editor stores them.
    const std::vector<BlockData> wideBlocks(10);
    const std::vector<ItemData> wideItems(8);
    ReadContext wide;
    wide.palettes.Bind(kCommonPalette, &wideBlocks);
    wide.palettes.Bind(kStagePalette, &wideItems);
    const fs::path file = root_ / "stg4" / "Test.stg4_000";
    std::ofstream(file, std::ios::binary) << testing::RawBytes(s, &wide);
    return file;
  }

  fs::path root_;
};

TEST_F(StageToolFolder, DumpAndBuildKeepLinksIntoTheGamesCommonPalette) {
  WriteCommonPalette();
  const fs::path file = WriteStage();
  std::ostringstream json, err;
  ASSERT_EQ(q4data::RunDump(file, json, err), 0) << err.str();
  const q4data::Json document = q4data::Json::parse(json.str());
  const q4data::Json& blocks = document["data"]["blocks"];
  EXPECT_EQ(blocks[0]["paletteKind"], kCommonPalette);
  EXPECT_EQ(blocks[0]["paletteIndex"], 2);
  EXPECT_EQ(blocks[1]["paletteKind"], kNoParent);  // past the end of the common palette

  // A stage file written by this program survives dump and build byte for byte.
  const fs::path jsonFile = root_ / "stg4" / "Test.stg4_000.json";
  std::ofstream(jsonFile) << json.str();
  const fs::path rebuilt = root_ / "stg4" / "Again.stg4_000";
  ASSERT_EQ(q4data::RunBuild(jsonFile, rebuilt, err), 0) << err.str();
  std::ostringstream json2;
  ASSERT_EQ(q4data::RunDump(rebuilt, json2, err), 0) << err.str();
  const fs::path again = root_ / "stg4" / "Again2.stg4_000";
  std::ofstream(root_ / "stg4" / "Again.stg4_000.json") << json2.str();
  ASSERT_EQ(q4data::RunBuild(root_ / "stg4" / "Again.stg4_000.json", again, err), 0) << err.str();
  std::ifstream a(rebuilt, std::ios::binary), b(again, std::ios::binary);
  const std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.substr(first.size() - 4), std::string("\x15\xCD\x5B\x07", 4));
}

TEST_F(StageToolFolder, CheckNamesEveryIndexItRepairedOrKept) {
  WriteCommonPalette();
  WriteStage();
  std::ostringstream out;
  EXPECT_EQ(q4data::RunCheck(root_, out), 0) << out.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("blocks[1]: paletteKind 1 names entry 9 of the common palette"), std::string::npos) << text;
  EXPECT_EQ(text.find("blocks[0]:"), std::string::npos) << text;
  EXPECT_NE(text.find("items[0]: paletteKind 2 names entry 7 of the stage palette"), std::string::npos) << text;
  EXPECT_NE(text.find("charas[1]: heldItem 5 names no placed item"), std::string::npos) << text;

  // A damaged count is refused and named.
  std::string bytes = data::SaveDataToBytes(*std::make_unique<StageData>());
  std::ofstream(root_ / "stg4" / "Short.stg4_000", std::ios::binary) << bytes.substr(0, bytes.size() - 9);
  std::ostringstream out2;
  EXPECT_EQ(q4data::RunCheck(root_ / "stg4" / "Short.stg4_000", out2), 1);
  EXPECT_NE(out2.str().find("Short.stg4_000"), std::string::npos) << out2.str();
}

TEST_F(StageToolFolder, CheckOfADataFolderRepairsAgainstItsDatabases) {
  WriteCommonPalette();
  StageData stage;
  stage.charas.push_back(Hero(1, 1));
  stage.bgm = 9;
  std::ofstream(root_ / "stg4" / "Music.stg4_000", std::ios::binary) << testing::RawBytes(stage);
  std::ostringstream without;
  EXPECT_EQ(q4data::RunCheck(root_, without), 0) << without.str();
  EXPECT_EQ(without.str().find("bgm 9"), std::string::npos) << without.str();  // nothing to check it against

  data::ProjectDatabases db;
  db.bgms.resize(2);
  db.charaEffects.resize(1);
  db.scrEffects.resize(1);
  fs::create_directories(root_ / "database");
  for (int i = 0; i < data::kDatabaseCount; ++i)
    std::ofstream(root_ / "database" / data::DatabaseFiles()[i].fileName, std::ios::binary)
        << data::WriteDatabase(db, static_cast<data::DatabaseId>(i));
  std::ostringstream with;
  EXPECT_EQ(q4data::RunCheck(root_, with), 0) << with.str();
  EXPECT_NE(with.str().find("checked against the databases"), std::string::npos) << with.str();
  EXPECT_NE(with.str().find("bgm 9 is not in the music database (2 entries)"), std::string::npos) << with.str();
}

// The stage's first block as a game reads it: with the common palette of
// the folder `root` bound.
BlockData FirstBlockAsTheGameReads(const fs::path& root, const fs::path& file) {
  CommonPalette common;
  std::ifstream p(root / "CommonPalette.cplt4", std::ios::binary), f(file, std::ios::binary);
  const std::string palette((std::istreambuf_iterator<char>(p)), {}), stage((std::istreambuf_iterator<char>(f)), {});
  EXPECT_TRUE(LoadCommonPaletteFromBytes(common, palette).ok());
  ReadContext context;
  context.palettes.BindAll(kCommonPalette, common.blocks, common.charas, common.items);
  StageData back;
  EXPECT_TRUE(ReadStageBytes(back, stage, &context).ok());
  return back.blocks.empty() ? BlockData() : back.blocks[0];
}

// A stage JSON kept outside any game (a source tree, a temporary folder)
// finds the common palette through --game or beside its output; with none,
// its links into the common palette are kept as written and a line says so.
TEST_F(StageToolFolder, BuildOutsideTheGameFindsOrKeepsTheCommonPalette) {
  WriteCommonPalette();
  const fs::path file = WriteStage();
  std::ostringstream json, err;
  ASSERT_EQ(q4data::RunDump(file, json, err), 0) << err.str();
  const fs::path elsewhere = root_ / "elsewhere" / "source";
  fs::create_directories(elsewhere);
  const fs::path source = elsewhere / "Test.stg4_000.json";
  std::ofstream(source) << json.str();

  struct Case {
    const char* name;
    fs::path output;
    fs::path game;
    bool saysNoPalette;
  };
  const Case cases[] = {
      {"named game", elsewhere / "Named.stg4_000", root_, false},
      {"beside the output", root_ / "stg4" / "Beside.stg4_000", {}, false},
      {"no palette anywhere", elsewhere / "None.stg4_000", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream buildErr;
    ASSERT_EQ(q4data::RunBuild(source, c.output, buildErr, c.game), 0) << buildErr.str();
    EXPECT_EQ(buildErr.str().find("links into it are kept as written") != std::string::npos, c.saysNoPalette)
        << buildErr.str();
    const BlockData block = FirstBlockAsTheGameReads(root_, c.output);
    EXPECT_EQ(block.paletteKind, kCommonPalette);
    EXPECT_EQ(block.paletteIndex, 2);
    EXPECT_EQ(block.kind, 2);  // taken from the common entry as the game reads it
  }
}

// A document nesting carried flows `depth` levels deep in a palette character.
std::string DeepStageDocument(int depth) {
  std::string flow = R"({"trigger": 1})";
  for (int level = 1; level < depth; ++level) flow = R"({"trigger": 1, "cmds": [{"type": 16, "flows": [)" + flow + "]}]}";
  return R"({"type": "Stage", "data": {"charas": [{"control": 0, "graphic": 1, "heldItem": -1}], )"
         R"("charaPalette": [{}, {"flows": [)" + flow + "]}]}}";
}

// The builder refuses what the reader refuses, with the same error, and a
// document nested far deeper is refused before anything recursive runs.
TEST_F(StageToolFolder, BuildAcceptsTheReadersNestingAndRefusesDeeper) {
  struct Case {
    int depth;
    bool builds;
  };
  const Case cases[] = {{256, true}, {flow::kMaxFlowNesting, true}, {flow::kMaxFlowNesting + 1, false}, {5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const fs::path source = root_ / "stg4" / "Deep.stg4_000.json";
    const fs::path output = root_ / "stg4" / "Deep.stg4_000";
    fs::remove(output);
    std::ofstream(source) << DeepStageDocument(c.depth);
    std::ostringstream err;
    EXPECT_EQ(q4data::RunBuild(source, output, err), c.builds ? 0 : 1) << err.str();
    if (!c.builds) {
      EXPECT_NE(err.str().find(flow::kFlowsTooDeep), std::string::npos) << err.str();
      EXPECT_FALSE(fs::exists(output));
      continue;
    }
    std::ostringstream out;
    EXPECT_EQ(q4data::RunCheck(output, out), 0) << out.str();
  }
}

}  // namespace
}  // namespace defs
