// The stage loader: revision search, the loader thread, the hero check and
// the failures that keep the previous working stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/shell.h"
#include "data/record_io.h"
#include "defs/stage_file.h"
#include "defs/stage_loader.h"
#include "flow/flow_enums.h"
#include "flow/flow_record.h"
#include "platform/close_request.h"
#include "platform/files.h"
#include "platform/text.h"
#include "defs/stage_test_util.h"

namespace defs {
namespace {

namespace fs = std::filesystem;
using testing::Hero;

// Gives each test an empty game folder of its own, with the process id in its name, and makes it
// the game root while the test runs. The working stage is global and is not reset here, so a test
// that checks that it survives must first load a known one with LoadPrevious.
class StageLoaderTest : public ::testing::Test {
 protected:
  // The old root is saved in the initialiser list, before the body sets the new one; read any
  // later, it would be the test folder itself. Clearing the folder first removes what an earlier
  // run with the same process id may have left.
  StageLoaderTest()
      : root_(fs::temp_directory_path() / ("q4_stage_" + std::to_string(::getpid()))), previous_(platform::GameRoot()) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "stg4");
    platform::SetGameRoot(root_);
  }
  // The old root is put back before the folder is deleted, so the game root never names a folder
  // that is gone.
  ~StageLoaderTest() override {
    platform::SetGameRoot(previous_);
    fs::remove_all(root_);
  }

  // The smallest stage these tests load with success. The hero is essential: without one the load
  // ends in NoHero. The note tells the tests which stage became the working one.
  static StageData PlayableStage(const char* note) {
    StageData s;
    s.note = note;
    s.width = 20;
    s.height = 15;
    s.charas.push_back(Hero(1, 1));
    return s;
  }
  // Writes bytes as they are, for files that SaveStage would not produce. The stream is a
  // temporary, so the file is flushed and closed before the function returns and can be loaded at
  // once.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "data" / "stg4" / name, std::ios::binary) << bytes;
  }
  // Takes the stage by value, so whatever saving does to it stays in the copy and the test can
  // still compare against its own object. A failed ASSERT leaves only this helper; the test itself
  // goes on.
  void Save(const std::string& name, StageData stage) {
    ASSERT_TRUE(SaveStage(stage, root_ / "data" / "stg4" / name));
  }
  // A playable stage whose palette character carries flows `depth` levels
  // deep (a flow's command carrying a flow whose command carries …).
  static StageData DeepStage(int depth) {
    StageData s = PlayableStage("deep");
    flow::cFlow flow;
    flow.trigger = 1;
    // Builds from the innermost flow outwards: each round puts the flow made so far into a
    // command, and that command into a new flow. Depth 1 skips the loop and gives a flow without
    // commands; depth 3 wraps twice.
    for (int level = 1; level < depth; ++level) {
      flow::cFlowCmd carrying;
      carrying.type = flow::kCmdFlowControl;
      carrying.flows.push_back(std::move(flow));
      // `flow` has just been moved from, so it gets a fresh value before it is used as the next
      // outer level.
      flow = flow::cFlow();
      flow.trigger = 1;
      flow.cmds.push_back(std::move(carrying));
    }
    s.charaPalette.resize(2);
    s.charaPalette[1].flows.push_back(std::move(flow));
    return s;
  }
  // Follows only the first command and its first carried flow, which is enough because DeepStage
  // makes one of each per level. The starting flow counts as 1, and the walk stops at a flow with
  // no commands or whose first command carries nothing. It loops instead of recursing, so depth
  // costs no stack here.
  static int Depth(const flow::cFlow& flow) {
    int depth = 1;
    for (const flow::cFlow* f = &flow; !f->cmds.empty() && !f->cmds[0].flows.empty(); f = &f->cmds[0].flows[0]) ++depth;
    return depth;
  }

  // Makes "previous" the working stage.
  void LoadPrevious() {
    Save("Previous.stg4_000", PlayableStage("previous"));
    ASSERT_TRUE(LoadStage("data\\stg4\\Previous.stg4_000", false, nullptr).ok());
    ASSERT_EQ(WorkingStage().note, "previous");
  }

  fs::path root_;
  fs::path previous_;
};

TEST_F(StageLoaderTest, RevisionSearchTakesTheHighestExistingRevision) {
  Save("Forest.stg4_001", PlayableStage("rev 1"));
  Save("Forest.stg4_012", PlayableStage("rev 12"));
  // Four digits do not count as a revision. If they did, 1000 would win over 12 and the load below
  // would find the wrong note.
  Save("Forest.stg4_1000", PlayableStage("not a revision"));

  StageLoadResult r = LoadStage("data\\stg4\\Forest.rpl4", true, nullptr);
  ASSERT_TRUE(r.ok()) << r.messageCp932;
  EXPECT_EQ(r.pathCp932, "data\\stg4\\Forest.stg4_012");
  EXPECT_EQ(WorkingStage().note, "rev 12");
  EXPECT_EQ(WorkingStage().pathCp932, r.pathCp932);

  // Without the search the name is used as it is.
  r = LoadStage("data\\stg4\\Forest.stg4_001", false, nullptr);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(WorkingStage().note, "rev 1");

  // The revision in the given name is ignored: no 500 exists, and 012 is still found. Case does
  // not matter for the match, but the result keeps the caller's spelling, FOREST, rather than the
  // one on disk.
  EXPECT_EQ(FindNewestRevision("data\\stg4\\FOREST.stg4_500"), "data\\stg4\\FOREST.stg4_012");
}

// "表" and "ソ" end in the byte 0x5C: the revision search and the load keep
// them whole.
TEST_F(StageLoaderTest, StageNamesWithDoubleByteCharactersAreFound) {
  Save("表.stg4_002", PlayableStage("omote"));
  Save("ソード.stg4_000", PlayableStage("sword"));
  Save("ソード.stg4_007", PlayableStage("sword 7"));
  struct Case {
    const char* storedUtf8;
    bool searchRevision;
    const char* resolvedUtf8;
    const char* note;
  };
  // The last row searches with a different extension and upper-case folders: 007 wins over 000,
  // and the folders come back as the caller wrote them.
  const Case kCases[] = {
      {"data\\stg4\\表.stg4", true, "data\\stg4\\表.stg4_002", "omote"},
      {"data\\stg4\\表.stg4_002", false, "data\\stg4\\表.stg4_002", "omote"},
      {"DATA\\STG4\\ソード.rpl4", true, "DATA\\STG4\\ソード.stg4_007", "sword 7"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.storedUtf8);
    // The literals here are UTF-8 while the loader takes and returns code page 932, so both the
    // name passed in and the path expected back are converted.
    const StageLoadResult r = LoadStage(platform::Sjis(c.storedUtf8), c.searchRevision, nullptr);
    ASSERT_TRUE(r.ok()) << platform::Cp932ToUtf8(r.messageCp932);
    EXPECT_EQ(r.pathCp932, platform::Sjis(c.resolvedUtf8));
    EXPECT_EQ(WorkingStage().note, c.note);
  }
}

// A stage path stored in data never leaves the game folder, whatever its
// first byte; only a file the user chose is opened where it is.
TEST_F(StageLoaderTest, StoredPathsStayInTheGameWhileUserChosenFilesOpenAnywhere) {
  LoadPrevious();
  // This folder lies beside the game root, not in it, so the fixture's destructor does not remove
  // it; the test deletes it at its end.
  const fs::path outside = root_.string() + "_outside";
  fs::create_directories(outside);
  StageData stage = PlayableStage("outside");
  ASSERT_TRUE(SaveStage(stage, outside / "Away.stg4_004"));
  // By its name this file is in the game folder, and only following the link shows that its
  // content is not. A check on the path text alone would let it through.
  fs::create_symlink(outside / "Away.stg4_004", root_ / "data" / "stg4" / "Linked.stg4_000");

  const std::string absolute = platform::Utf8ToCp932((outside / "Away.stg4_004").string());
  const std::string kStored[] = {absolute, "data\\stg4\\Linked.stg4_000", "data\\..\\..\\Away.stg4_004"};
  for (const std::string& stored : kStored) {
    SCOPED_TRACE(stored);
    const StageLoadResult r = LoadStage(stored, false, nullptr);
    EXPECT_EQ(r.status, StageLoadStatus::Unreadable);
    EXPECT_EQ(r.messageCp932, platform::Sjis("ステージファイル ") + stored + platform::Sjis(" の読み込みに失敗しました！"));
    EXPECT_EQ(WorkingStage().note, "previous");
  }
  // The search does find the link's name, and the refusal comes when the file is opened: the
  // status is Unreadable, not NoRevision.
  EXPECT_EQ(LoadStage("data\\stg4\\Linked.stg4", true, nullptr).status, StageLoadStatus::Unreadable);

  const StageLoadResult chosen = LoadUserChosenStage(platform::UserChosenFile(outside / "Away.stg4_004"), false, nullptr);
  ASSERT_TRUE(chosen.ok()) << platform::Cp932ToUtf8(chosen.messageCp932);
  EXPECT_EQ(chosen.pathCp932, absolute);
  EXPECT_EQ(WorkingStage().note, "outside");

  // The revision search of a chosen file looks beside it and takes the file
  // as it is named there.
  const StageLoadResult newest = LoadUserChosenStage(platform::UserChosenFile(outside / "away.rpl4"), true, nullptr);
  ASSERT_TRUE(newest.ok()) << platform::Cp932ToUtf8(newest.messageCp932);
  // The given name was "away.rpl4", but the result has the capital letter of the file on disk. A
  // search by stored name differs here, as it keeps the caller's spelling.
  EXPECT_EQ(newest.pathCp932, platform::Utf8ToCp932((outside / "Away.stg4_004").string()));
  EXPECT_EQ(LoadUserChosenStage(platform::UserChosenFile(outside / "Nothing.stg4"), true, nullptr).status,
            StageLoadStatus::NoRevision);
  fs::remove_all(outside);
}

TEST_F(StageLoaderTest, FailedLoadsGiveTheirMessageAndKeepThePreviousStage) {
  LoadPrevious();
  StageData newer = PlayableStage("newer");
  std::string newerBytes = data::SaveDataToBytes(newer);
  // The version is the first four bytes of the file. One above the current version is enough for
  // the load to be refused, although everything after it is intact.
  const uint32_t future = data::nDataVersion + 1;
  std::memcpy(newerBytes.data(), &future, 4);
  StageData fullStage = PlayableStage("full");
  const std::string full = data::SaveDataToBytes(fullStage);
  std::string badMarker = full;
  // Only the marker in the last four bytes is changed, so Damaged can come from nothing but the
  // marker check.
  badMarker[badMarker.size() - 1] ^= 0x40;
  // Cut inside the placements, then given the marker back: only the read
  // can tell it is short.
  std::string truncated = full.substr(0, full.size() / 2) + full.substr(full.size() - 4);
  // One level over the limit. The file is complete and its marker is right, yet it counts as
  // Damaged, not Unreadable, and closes the program.
  StageData deepStage = DeepStage(flow::kMaxFlowNesting + 1);
  const std::string tooDeep = data::SaveDataToBytes(deepStage);

  struct Case {
    const char* name;
    std::string bytes;
    bool searchRevision;
    StageLoadStatus status;
    const char* messageUtf8;
    bool close;
  };
  // NoHero and Damaged ask to close the program; Unreadable and NoRevision do not. NoRevision is
  // also the only one here without a message. In the first row the dereferenced pointer gives the
  // save a modifiable object, which lives until the whole expression has been evaluated.
  const Case kCases[] = {
      {"NoHero.stg4_000", data::SaveDataToBytes(*std::make_unique<StageData>()), false, StageLoadStatus::NoHero,
       "主人公が配置されていないのでプレイできません！", true},
      {"Short.stg4_000", truncated, false, StageLoadStatus::Unreadable,
       "ステージファイル data\\stg4\\Short.stg4_000 の読み込みに失敗しました！", false},
      {"Newer.stg4_000", newerBytes, false, StageLoadStatus::Unreadable,
       "ステージファイル data\\stg4\\Newer.stg4_000 の読み込みに失敗しました！", false},
      {"Broken.stg4_000", badMarker, false, StageLoadStatus::Damaged,
       "ステージファイル data\\stg4\\Broken.stg4_000 が破損しています！", true},
      {"Deep.stg4_000", tooDeep, false, StageLoadStatus::Damaged,
       "ステージファイル data\\stg4\\Deep.stg4_000 が破損しています！", true},
      {"Missing.stg4_000", "", false, StageLoadStatus::Unreadable,
       "ステージファイル data\\stg4\\Missing.stg4_000 の読み込みに失敗しました！", false},
      {"Nothing.stg4", "", true, StageLoadStatus::NoRevision, "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rows with empty bytes write no file. The same lack of a file gives Unreadable when the name
    // is used as it is, and NoRevision when a revision is searched for.
    if (!c.bytes.empty()) Write(c.name, c.bytes);
    StageData out = PlayableStage("caller's");
    const StageLoadResult r = LoadStage(std::string("data\\stg4\\") + c.name, c.searchRevision, &out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.messageCp932, platform::Sjis(c.messageUtf8));
    EXPECT_EQ(r.closeProgram, c.close);
    // The previous stage is loaded once, before the loop, and checked after every case, so a
    // failure that replaced it shows under that case's name. The caller's object must likewise be
    // left untouched.
    EXPECT_EQ(WorkingStage().note, "previous");
    EXPECT_EQ(WorkingStage().pathCp932, "data\\stg4\\Previous.stg4_000");
    EXPECT_EQ(WorkingStage().charas.size(), 1u);
    EXPECT_EQ(out.note, "caller's");
  }
}

TEST_F(StageLoaderTest, CarriedFlowsNest256LevelsDeep) {
  Save("Deep.stg4_000", DeepStage(256));
  const StageLoadResult r = LoadStage("data\\stg4\\Deep.stg4_000", false, nullptr);
  ASSERT_TRUE(r.ok()) << data::DescribeLoadResult(r.detail);
  ASSERT_EQ(WorkingStage().charaPalette.size(), 2u);
  ASSERT_EQ(WorkingStage().charaPalette[1].flows.size(), 1u);
  EXPECT_EQ(Depth(WorkingStage().charaPalette[1].flows[0]), 256);
  StageData copy = WorkingStage();  // copies recurse as deep
  EXPECT_EQ(Depth(copy.charaPalette[1].flows[0]), 256);
}

TEST_F(StageLoaderTest, CallerGetsTheSettingsButNotTheObjects) {
  StageData stage = PlayableStage("settings");
  stage.timeLimit = 99;
  stage.statusItems = {0, 0, 1, 1, 0};
  stage.deleteAreaItems.topOn = 1;
  stage.messages[7].message = "seven";
  stage.blockPalette.resize(4);
  stage.items.resize(2);
  Save("Settings.stg4_003", stage);

  StageData out;
  ASSERT_TRUE(LoadStage("data\\stg4\\Settings.stg4", true, &out).ok());
  EXPECT_EQ(out.note, "settings");
  EXPECT_EQ(out.timeLimit, 99);
  EXPECT_EQ(out.statusItems, stage.statusItems);
  EXPECT_EQ(out.deleteAreaItems.topOn, 1);
  EXPECT_EQ(out.messages.at(7).message, "seven");
  EXPECT_EQ(out.backgrounds.size(), 1u);
  // The file holds four palette blocks, two items and the hero, but these lists stay empty in the
  // caller's copy. Code that needs them has to go to WorkingStage(), which has them all.
  EXPECT_TRUE(out.blockPalette.empty());
  EXPECT_TRUE(out.charas.empty());
  EXPECT_TRUE(out.items.empty());
  EXPECT_EQ(WorkingStage().blockPalette.size(), 4u);
  EXPECT_EQ(WorkingStage().items.size(), 2u);
}

TEST_F(StageLoaderTest, ReadsOnTheLoaderThreadWhileTheCallerKeepsServing) {
  StageData big = PlayableStage("big");
  big.width = 500;
  big.height = 100;
  // 500 columns by the 10 rows 90 to 99 give the 5000 blocks expected below. The stage is this
  // large so that reading lasts long enough for a poll to fall within it.
  for (int16_t x = 0; x < 500; ++x) {
    for (int16_t y = 90; y < 100; ++y) {
      Placed<BlockData> b;
      b.graphic = 1;
      b.column = x;
      b.row = y;
      big.blocks.push_back(b);
    }
  }
  Save("Big.stg4_000", big);

  const std::thread::id caller = std::this_thread::get_id();
  int polls = 0, pollsWhileReading = 0;
  bool allOnCaller = true;
  // The callback changes plain local variables without a lock, which is only valid because it runs
  // on the calling thread; `allOnCaller` checks this at every poll and stays false once it has
  // failed. Returning true lets the load go on.
  const StageLoadResult r = LoadStage("data\\stg4\\Big.stg4_000", false, nullptr, [&] {
    ++polls;
    if (core::thLoader().HasThread() && !core::thLoader().Ended()) ++pollsWhileReading;
    allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
    return true;
  });
  ASSERT_TRUE(r.ok()) << r.messageCp932;
  EXPECT_GE(polls, 1);
  EXPECT_GE(pollsWhileReading, 1);
  EXPECT_TRUE(allOnCaller);
  // The loader thread is already gone when LoadStage returns, so the next load can start its own.
  EXPECT_FALSE(core::thLoader().HasThread());
  EXPECT_EQ(WorkingStage().blocks.size(), 5000u);

  // Asked to quit during the load: the load fails and the stage stays.
  Save("Other.stg4_000", PlayableStage("other"));
  // False from the callback ends the load with Quit and no message, even though the file is good.
  // The thread is cleaned up here too, and "big" from the first load remains the working stage.
  const StageLoadResult quit = LoadStage("data\\stg4\\Other.stg4_000", false, nullptr, [] { return false; });
  EXPECT_EQ(quit.status, StageLoadStatus::Quit);
  EXPECT_TRUE(quit.messageCp932.empty());
  EXPECT_FALSE(core::thLoader().HasThread());
  EXPECT_EQ(WorkingStage().note, "big");
}

}  // namespace
}  // namespace defs
