/*
 * Checks path lookup, file saving, logging and the instance lock against real files in a temporary
 * folder. Each test builds the files it needs, points the platform functions at them, and compares
 * the returned paths or the bytes left on disk. The game root, the user data root, the trace log
 * settings and the error box handler are shared by the whole process. The fixture puts the two
 * roots back after each test, and the tests that change the trace log or the handler reset those
 * themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

// A new, empty folder for each test. The aliases below give this one fixture a separate suite name
// for each subject.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs running at the same time out of each
    // other's folders. Leftovers of an earlier run under the same name are removed first.
    dir = fs::temp_directory_path() /
          ("q4_platform_" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The roots outlive the test, so they are moved off the folder before it is deleted.
    platform::SetGameRoot(".");
    platform::SetUserDataRoot({});
    fs::remove_all(dir);
  }
  std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

using GamePathTest = TempDir;

// Each part of a stored path is matched to what is on disk without regard to case, and the answer
// carries the spelling on disk. Paths that climb out with "..", start at the root or name a drive
// are refused.
TEST_F(GamePathTest, ResolvesStoredPathsCaseInsensitivelyInsideTheGame) {
  fs::create_directories(dir / "Data" / "stg4");
  std::ofstream(dir / "Data" / "stg4" / "Stage.stg4_001") << "x";
  std::ofstream(dir / "Data" / "ステージ.dat") << "x";
  platform::SetGameRoot(dir);
  struct Case {
    const char* stored;
    fs::path expected;  // empty: refused
  };
  const Case cases[] = {
      {"data\\stg4\\stage.STG4_001", dir / "Data" / "stg4" / "Stage.stg4_001"},
      {"data/stg4/stage.stg4_001", dir / "Data" / "stg4" / "Stage.stg4_001"},
      {"data\\new\\file.dat", dir / "Data" / "new" / "file.dat"},  // kept as written past what exists
      {"data\\..\\..\\etc\\passwd", {}},
      {"\\etc\\passwd", {}},
      {"C:\\Windows\\win.ini", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto path = platform::GamePath(c.stored);
    if (c.expected.empty()) {
      EXPECT_FALSE(path.has_value());
    } else {
      ASSERT_TRUE(path.has_value());
      EXPECT_EQ(*path, c.expected);
    }
  }
  // A name stored in Shift-JIS finds the file named in UTF-8.
  auto sjis = platform::GamePath(platform::Sjis("DATA\\ステージ.dat"));
  ASSERT_TRUE(sjis.has_value());
  EXPECT_EQ(*sjis, dir / "Data" / "ステージ.dat");
}

TEST_F(GamePathTest, UserDataCanLiveElsewhere) {
  platform::SetGameRoot(dir);
  platform::SetUserDataRoot(dir / "elsewhere");
  fs::create_directories(dir / "elsewhere");
  // The "user_data" part itself is replaced by the folder set above, not appended to it. Other
  // paths still start at the game root.
  EXPECT_EQ(*platform::GamePath("user_data\\Option.dat"), dir / "elsewhere" / "Option.dat");
  EXPECT_EQ(*platform::GamePath("data\\System.dat"), dir / "data" / "System.dat");
}

// 0x5C ("\\") is the second byte of "ソ", "表", "能", "十" and "予": a stored
// path is cut only between characters.
TEST_F(GamePathTest, DoubleByteCharactersEndingInABackslashByteStayWhole) {
  fs::create_directories(dir / "bmp" / "能力");
  std::ofstream(dir / "bmp" / "ソード.bmp") << "x";
  std::ofstream(dir / "bmp" / "能力" / "十字.bmp") << "x";
  // The lookup has to find names in either encoding, since this one is stored on disk as Shift-JIS
  // bytes and the others as UTF-8.
  std::ofstream(dir / "bmp" / platform::Sjis("予定.bmp")) << "x";  // a name kept in Shift-JIS on disk
  platform::SetGameRoot(dir);
  struct Case {
    const char* storedUtf8;
    fs::path expected;
  };
  const Case cases[] = {
      {"bmp\\ソード.bmp", dir / "bmp" / "ソード.bmp"},
      {"BMP\\能力\\十字.BMP", dir / "bmp" / "能力" / "十字.bmp"},
      {"bmp/能力/十字.bmp", dir / "bmp" / "能力" / "十字.bmp"},
      {"bmp\\予定.bmp", dir / "bmp" / platform::Sjis("予定.bmp")},
      {"bmp\\表\\new.bmp", dir / "bmp" / "表" / "new.bmp"},  // kept as written past what exists
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedUtf8);
    const std::optional<fs::path> path = platform::GamePath(platform::Sjis(c.storedUtf8));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, c.expected);
  }
  // Leading and doubled separators give no empty parts, and "/" separates as well as the
  // backslash.
  EXPECT_EQ(platform::SplitStoredPath(platform::Sjis("\\表\\\\ソ/a")),
            (std::vector<std::string>{platform::Sjis("表"), platform::Sjis("ソ"), "a"}));
  // The name starts after the four bytes of "bmp\". Taking the last 0x5C byte as the separator
  // would give 6, the end of the string.
  EXPECT_EQ(platform::StoredFileNameStart(platform::Sjis("bmp\\表")), 4u);
  // Two bytes for the character and one for the real separator: the result is the string's length,
  // so the file name is empty.
  EXPECT_EQ(platform::StoredFileNameStart(platform::Sjis("表\\")), 3u);
}

// Letter case is ignored only in single-byte characters: "ア" (0x83 0x41) is
// not "チ" (0x83 0x61).
TEST_F(GamePathTest, CaseIsFoldedOnlyInSingleByteCharacters) {
  fs::create_directories(dir / "bmp");
  std::ofstream(dir / "bmp" / platform::Sjis("チ.bmp")) << "x";
  std::ofstream(dir / "bmp" / platform::Sjis("Aア.bmp")) << "x";
  platform::SetGameRoot(dir);
  // Only "チ.bmp" exists. Folding the second byte 0x41 to 0x61 would wrongly find it; instead the
  // name counts as new and comes back as written, in UTF-8.
  EXPECT_EQ(*platform::GamePath(platform::Sjis("bmp\\ア.bmp")), dir / "bmp" / "ア.bmp");
  EXPECT_EQ(*platform::GamePath(platform::Sjis("bmp\\aア.BMP")), dir / "bmp" / platform::Sjis("Aア.bmp"));
  EXPECT_EQ(platform::FoldCp932Case(platform::Sjis("ABCアチ")), platform::Sjis("abcアチ"));
  EXPECT_EQ(platform::FoldAsciiCase("VK_Left.BMP"), "vk_left.bmp");
}

TEST_F(GamePathTest, LinksLeadingOutOfTheGameAreNotFollowed) {
  // The game is a subfolder here, so that there is a place beside it, still inside the temporary
  // folder, for links to lead to.
  const fs::path game = dir / "game";
  const fs::path outside = dir / "outside";
  fs::create_directories(game / "bmp" / "real");
  fs::create_directories(outside);
  std::ofstream(outside / "secret.bmp") << "secret";
  std::ofstream(game / "bmp" / "real" / "own.bmp") << "own";
  fs::create_directory_symlink(outside, game / "bmp" / "away");
  fs::create_symlink(outside / "secret.bmp", game / "bmp" / "secret.bmp");
  // This must be refused and not treated as a new file, because writing through a dangling link
  // would create its target outside the game.
  fs::create_symlink(outside / "gone.bmp", game / "bmp" / "gone.bmp");  // dangling
  fs::create_directory_symlink("real", game / "bmp" / "near");
  // Read from the folder holding the link, the three steps lead to bmp, to game and then to the
  // folder above it, from which "outside" can be reached.
  fs::create_directory_symlink("../../..", game / "bmp" / "real" / "up");
  platform::SetGameRoot(game);
  struct Case {
    const char* stored;
    fs::path expected;  // empty: refused
  };
  const Case cases[] = {
      {"bmp\\away\\secret.bmp", {}},
      {"BMP\\AWAY\\secret.bmp", {}},
      {"bmp\\secret.bmp", {}},
      {"bmp\\gone.bmp", {}},
      {"bmp\\real\\up\\outside\\secret.bmp", {}},
      {"bmp\\near\\own.bmp", game / "bmp" / "near" / "own.bmp"},  // a link inside the game is followed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::optional<fs::path> path = platform::GamePath(c.stored);
    if (c.expected.empty()) {
      EXPECT_FALSE(path.has_value()) << *path;
    } else {
      ASSERT_TRUE(path.has_value());
      EXPECT_EQ(*path, c.expected);
      EXPECT_EQ(platform::ReadWholeFile(*path), "own");
    }
  }
}

using AtomicWriteTest = TempDir;

// A save either replaces the whole file or fails and changes nothing.
TEST_F(AtomicWriteTest, WritesWholeOrLeavesTheOldFile) {
  fs::path file = dir / "Option.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "first"));
  EXPECT_EQ(Read(file), "first");
  ASSERT_TRUE(platform::WriteFileAtomic(file, "second"));
  EXPECT_EQ(Read(file), "second");
  // A target that cannot be replaced (a folder of that name) fails and
  // leaves no temporary file behind.
  fs::create_directories(dir / "blocked");
  EXPECT_FALSE(platform::WriteFileAtomic(dir / "blocked", "x"));
  EXPECT_FALSE(platform::WriteFileAtomic(dir / "missing" / "x.dat", "x"));
  // Only Option.dat may be counted: "blocked" is a folder, and a temporary file left by one of the
  // failed saves would make it 2.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Read(file), "second");
}

TEST_F(AtomicWriteTest, KeepsTheOldFilesPermissions) {
  const fs::path file = dir / "Option.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "first"));
  // Mode 0640, which differs from the 0644 a new file gets under the common umask of 022, so
  // permissions carried over can be told from default ones.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::WriteFileAtomic(file, "second"));
  EXPECT_EQ(Read(file), "second");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicWriteTest, ALinkPlantedBesideTheFileIsNotWrittenThrough) {
  const fs::path file = dir / "Option.dat";
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "untouched";
  // Where the temporary file of this process used to be made.
  fs::path planted = file;
  planted += ".tmp" + std::to_string(::getpid());
  // If a save opened this name and followed the link, its bytes would land in victim.txt.
  fs::create_symlink(victim, planted);
  ASSERT_TRUE(platform::WriteFileAtomic(file, "saved"));
  EXPECT_EQ(Read(victim), "untouched");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(Read(file), "saved");
}

// Two threads save to the same path while this one keeps reading it. The contents differ in both
// letter and length, so a cut or mixed file equals neither.
TEST_F(AtomicWriteTest, TwoSavesAtOnceEachPublishWhole) {
  const fs::path file = dir / "Story01.dat";
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  std::atomic<bool> failed{false};
  auto save = [&](const std::string& bytes) {
    for (int i = 0; i < 40; ++i)
      if (!platform::WriteFileAtomic(file, bytes)) failed = true;
  };
  std::thread first(save, a), second(save, b);
  int mixed = 0;
  for (int i = 0; i < 200; ++i) {
    const std::optional<std::string> now = platform::ReadWholeFile(file);
    // A read may find no file before the first save has finished; that is not counted as an error.
    if (now && *now != a && *now != b) ++mixed;
  }
  // Both threads must be done before the last checks, or a save still running could have its
  // temporary file counted.
  first.join();
  second.join();
  EXPECT_FALSE(failed);
  EXPECT_EQ(mixed, 0);
  const std::string last = Read(file);
  EXPECT_TRUE(last == a || last == b) << last.size() << " bytes";
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

using LogTest = TempDir;

TEST_F(LogTest, ReportLogStartsEmptyAndAppendsUtf8Lines) {
  fs::path report = dir / "Report_Game.txt";
  std::ofstream(report) << "old run\n";
  ASSERT_TRUE(platform::OpenReportLog(report.string()));
  // Opening the log has already emptied it, before anything is reported.
  EXPECT_EQ(Read(report), "");
  platform::Report("App : ver %s", "808");
  // Messages are passed in Shift-JIS and written as UTF-8, with a line end added to each.
  platform::Report("%s", platform::Sjis("エラー").c_str());
  // Read while the log is still open, so every line has to reach the file as it is reported.
  EXPECT_EQ(Read(report), "App : ver 808\nエラー\n");
  EXPECT_FALSE(platform::OpenReportLog((dir / "no" / "such" / "Report.txt").string()));
}

TEST_F(LogTest, FormattingIsCutAt1023Bytes) {
  std::string longText(5000, 'a');
  // The limit counts bytes of the finished text; the rest of the 5000 is dropped without an error.
  EXPECT_EQ(platform::FormatMessage("%s", longText.c_str()).size(), 1023u);
  EXPECT_EQ(platform::FormatMessage("FPS%2d(%2d)", 7, 12), "FPS 7(12)");
}

TEST_F(LogTest, TraceLogWritesOnlyWhenSwitchedOn) {
  fs::path trace = dir / "EC_Game.txt";
  platform::ConfigureTraceLog(trace.string(), false);
  platform::Trace("Exit A");
  // While switched off, the trace log does not even create its file.
  EXPECT_FALSE(fs::exists(trace));
  std::ofstream(trace) << "stale\n";
  platform::ConfigureTraceLog(trace.string(), true);
  platform::Trace("Exit A");  // the first entry creates the file anew
  platform::Trace("Exit %c", 'B');
  EXPECT_EQ(Read(trace), "Exit A\nExit B\n");
  // The setting belongs to the process, so it is switched off again before the folder disappears.
  platform::ConfigureTraceLog("EC_Game.txt", false);
}

TEST_F(LogTest, ReportErrorShowsTheBoxAndWritesBothLogs) {
  fs::path report = dir / "Report_Game.txt";
  fs::path trace = dir / "EC_Game.txt";
  ASSERT_TRUE(platform::OpenReportLog(report.string()));
  platform::ConfigureTraceLog(trace.string(), true);
  std::vector<std::string> boxes;
  // The handler holds a reference to the local vector, so it has to be removed before the test
  // ends. The text arrives as a view and is copied into a string.
  platform::SetErrorBoxHandler([&](std::string_view t) { boxes.emplace_back(t); });
  platform::ReportError("%s", platform::Sjis("「data」フォルダの作成に失敗…").c_str());
  // Shows a box without logging, which is why both files below hold one line while two boxes were
  // shown.
  platform::ShowErrorBoxF("code %d", 8);
  platform::SetErrorBoxHandler(nullptr);
  platform::ConfigureTraceLog("EC_Game.txt", false);
  ASSERT_EQ(boxes.size(), 2u);
  // The box receives the text in Shift-JIS as it was passed; only the two logs convert it to
  // UTF-8.
  EXPECT_EQ(boxes[0], platform::Sjis("「data」フォルダの作成に失敗…"));
  EXPECT_EQ(boxes[1], "code 8");
  EXPECT_EQ(Read(report), "「data」フォルダの作成に失敗…\n");
  EXPECT_EQ(Read(trace), "「data」フォルダの作成に失敗…\n");
}

using InstanceLockTest = TempDir;

// Both holders live in this process, so the lock must also keep out a second object of the same
// program. That is why the holder's pid is our own.
TEST_F(InstanceLockTest, OneHolderAtATimeAndItsPidIsKnown) {
  fs::path path = dir / "q4.lock";
  platform::InstanceLock first, second;
  EXPECT_EQ(first.TryAcquire(path), platform::InstanceLock::Result::Acquired);
  EXPECT_EQ(second.TryAcquire(path), platform::InstanceLock::Result::HeldByOther);
  EXPECT_EQ(second.HolderPid(), getpid());
  // Releasing is enough for the other object to succeed on the same path at once.
  first.Release();
  EXPECT_EQ(second.TryAcquire(path), platform::InstanceLock::Result::Acquired);
  // A lock file that cannot be created is reported as Failed, which a caller can tell apart from a
  // lock somebody else holds.
  EXPECT_EQ(platform::InstanceLock().TryAcquire(dir / "no" / "dir" / "q4.lock"),
            platform::InstanceLock::Result::Failed);
}

}  // namespace
