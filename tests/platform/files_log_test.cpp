#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("q4_platform_" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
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
  EXPECT_EQ(*platform::GamePath("user_data\\Option.dat"), dir / "elsewhere" / "Option.dat");
  EXPECT_EQ(*platform::GamePath("data\\System.dat"), dir / "data" / "System.dat");
}

using AtomicWriteTest = TempDir;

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
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Read(file), "second");
}

using LogTest = TempDir;

TEST_F(LogTest, ReportLogStartsEmptyAndAppendsUtf8Lines) {
  fs::path report = dir / "Report_Game.txt";
  std::ofstream(report) << "old run\n";
  ASSERT_TRUE(platform::OpenReportLog(report.string()));
  EXPECT_EQ(Read(report), "");
  platform::Report("App : ver %s", "808");
  platform::Report("%s", platform::Sjis("エラー").c_str());
  EXPECT_EQ(Read(report), "App : ver 808\nエラー\n");
  EXPECT_FALSE(platform::OpenReportLog((dir / "no" / "such" / "Report.txt").string()));
}

TEST_F(LogTest, FormattingIsCutAt1023Bytes) {
  std::string longText(5000, 'a');
  EXPECT_EQ(platform::FormatMessage("%s", longText.c_str()).size(), 1023u);
  EXPECT_EQ(platform::FormatMessage("FPS%2d(%2d)", 7, 12), "FPS 7(12)");
}

TEST_F(LogTest, TraceLogWritesOnlyWhenSwitchedOn) {
  fs::path trace = dir / "EC_Game.txt";
  platform::ConfigureTraceLog(trace.string(), false);
  platform::Trace("Exit A");
  EXPECT_FALSE(fs::exists(trace));
  std::ofstream(trace) << "stale\n";
  platform::ConfigureTraceLog(trace.string(), true);
  platform::Trace("Exit A");  // the first entry creates the file anew
  platform::Trace("Exit %c", 'B');
  EXPECT_EQ(Read(trace), "Exit A\nExit B\n");
  platform::ConfigureTraceLog("EC_Game.txt", false);
}

TEST_F(LogTest, ReportErrorShowsTheBoxAndWritesBothLogs) {
  fs::path report = dir / "Report_Game.txt";
  fs::path trace = dir / "EC_Game.txt";
  ASSERT_TRUE(platform::OpenReportLog(report.string()));
  platform::ConfigureTraceLog(trace.string(), true);
  std::vector<std::string> boxes;
  platform::SetErrorBoxHandler([&](std::string_view t) { boxes.emplace_back(t); });
  platform::ReportError("%s", platform::Sjis("「data」フォルダの作成に失敗…").c_str());
  platform::ShowErrorBoxF("code %d", 8);
  platform::SetErrorBoxHandler(nullptr);
  platform::ConfigureTraceLog("EC_Game.txt", false);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], platform::Sjis("「data」フォルダの作成に失敗…"));
  EXPECT_EQ(boxes[1], "code 8");
  EXPECT_EQ(Read(report), "「data」フォルダの作成に失敗…\n");
  EXPECT_EQ(Read(trace), "「data」フォルダの作成に失敗…\n");
}

using InstanceLockTest = TempDir;

TEST_F(InstanceLockTest, OneHolderAtATimeAndItsPidIsKnown) {
  fs::path path = dir / "q4.lock";
  platform::InstanceLock first, second;
  EXPECT_EQ(first.TryAcquire(path), platform::InstanceLock::Result::Acquired);
  EXPECT_EQ(second.TryAcquire(path), platform::InstanceLock::Result::HeldByOther);
  EXPECT_EQ(second.HolderPid(), getpid());
  first.Release();
  EXPECT_EQ(second.TryAcquire(path), platform::InstanceLock::Result::Acquired);
  EXPECT_EQ(platform::InstanceLock().TryAcquire(dir / "no" / "dir" / "q4.lock"),
            platform::InstanceLock::Result::Failed);
}

}  // namespace
