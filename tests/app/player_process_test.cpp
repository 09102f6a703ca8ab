// The real player, started as a process on a temporary game folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/record_io.h"
#include "data/window_placement.h"
#include "platform/files.h"
#include "render/system_pictures.h"
#include "platform/png.h"

namespace {

namespace fs = std::filesystem;

std::string PlayerPath() { return std::string(Q4_BINARY_DIR) + "/q4play"; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Owns one child process: the constructor forks and starts the player, Wait collects its exit
// code, and the destructor kills and reaps a child that was not collected, so an early ASSERT
// leaves nothing running.
class PlayerProcess {
 public:
  PlayerProcess(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--game", dir.string()});
    pid_ = fork();
    if (pid_ == 0) {
      // Only the child runs this block. Its standard error is appended to stderr.txt, so several
      // runs in one folder share the file, and the redirection of descriptor 2 survives execv.
      std::string err = (dir / "stderr.txt").string();
      FILE* f = fopen(err.c_str(), "a");
      if (f) dup2(fileno(f), 2);
      // argv only points into path and args, so both must stay alive and unchanged until execv;
      // the closing null marks the end of the list.
      std::vector<char*> argv;
      std::string path = PlayerPath();
      argv.push_back(path.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      // Reached only if execv fails. _exit leaves without running the exit handlers or flushing
      // the stdio buffers inherited from the test process.
      _exit(127);
    }
  }
  ~PlayerProcess() {
    // A child that Wait has collected is skipped, since its pid may already belong to another
    // process.
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit code, or -1 when it did not end within `ms`.
  int Wait(int ms = 20000) {
    // Polls every 5 ms, so the default of 20000 allows 4000 tries; the time spent in waitpid isn't
    // counted.
    for (int waited = 0; waited < ms; waited += 5) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        // A child ended by a signal gives 128 plus its number, so SIGKILL (9) would give 137 and
        // cannot pass for an ordinary 0 or 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  bool Alive() { return !done_ && waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel out of each other's folders,
    // and a leftover folder of the same name is cleared first.
    dir = fs::temp_directory_path() /
          ("q4_player_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    lock = (dir / "instance.lock").string();
    WriteIni("WindowMode=1\nExit\n");
    // The default game the build makes; the first start copies it to "data".
    fs::copy(fs::path(Q4_BINARY_DIR) / "default", dir / "default", fs::copy_options::recursive);
    fs::copy(fs::path(Q4_BINARY_DIR) / "bmp", dir / "bmp", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteIni(const std::string& text) { std::ofstream(dir / "System.ini") << text; }
  std::string Report() { return ReadFile(dir / "Report_Game.txt"); }

  fs::path dir;
  std::string lock;
};

TEST_F(PlayerTest, HeadlessRunOfSomeFramesEndsInOrder) {
  PlayerProcess p(dir, {"--frames", "40", "--unpaced", "--lock-file", lock, "--trace"});
  EXPECT_EQ(p.Wait(), 0);
  std::string report = Report();
  EXPECT_EQ(report.substr(0, report.find('\n')), "App : ver 808");
  EXPECT_NE(report.find("Mode : Window"), std::string::npos);
  EXPECT_NE(report.find("Bpp : 32"), std::string::npos);
  std::string trace = ReadFile(dir / "EC_Game.txt");
  EXPECT_NE(trace.find("WM_CLOSE 成功！"), std::string::npos);
  EXPECT_NE(trace.find("GameLoop WM_QUIT!"), std::string::npos);
  EXPECT_LT(trace.find("thGame.Exit()"), trace.find("WM_DESTROY"));
}

TEST_F(PlayerTest, ScreenshotShowsTheTitleOnceFadedIn) {
  fs::path shot = dir / "shot.png";
  PlayerProcess p(dir, {"--frames", "40", "--unpaced", "--lock-file", lock, "--screenshot", shot.string(),
                        "--screenshot-at", "20"});
  ASSERT_EQ(p.Wait(), 0);
  auto image = platform::ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 640);
  ASSERT_EQ(image->height, 480);
  // The title's backdrop at full brightness, and its one white square.
  platform::SetGameRoot(dir);
  render::Palette palette;
  ASSERT_TRUE(render::DDLoadPaletteFromFile(render::kProjectPalettePath, palette));
  platform::SetGameRoot(".");
  // Index 16 + 8 * 16 + 6 = 150. The colour is then packed as alpha, red, green, blue from the top
  // byte down, matching the pixels of the picture.
  render::Rgb backdrop = palette[16 + 8 * 16 + 6];
  uint32_t expected = 0xFF000000u | backdrop.r << 16 | backdrop.g << 8 | backdrop.b;
  // Pixels are stored row by row, 640 to a row, so this is x 320, y 240, the middle of the screen.
  EXPECT_EQ(image->pixels[240 * 640 + 320], expected);
  EXPECT_EQ(image->pixels[30 * 640 + 30], 0xFFFFFFFFu);
  EXPECT_EQ(image->pixels[30 * 640 + 60], expected);  // no second square: still the title
}

TEST_F(PlayerTest, FrameCounterIsDrawnInTheLayoutShowFpsChooses) {
  // White text pixels inside a rectangle of the screenshot.
  auto whiteIn = [](const platform::RgbImage& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (image.pixels[y * 640 + x] & 0xFFFFFF) == 0xFFFFFF;
    return n;
  };
  struct Row {
    const char* ini;
    bool plain, boxed;
  } rows[] = {
      {"WindowMode=1\nShowFps=2\nExit\n", true, false},
      {"WindowMode=1\nShowFps=1\nExit\n", false, true},
      {"WindowMode=1\nShowFps=0\nExit\n", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ini);
    WriteIni(r.ini);
    fs::path shot = dir / "shot.png";
    PlayerProcess p(dir, {"--frames", "20", "--unpaced", "--lock-file", lock, "--screenshot", shot.string()});
    ASSERT_EQ(p.Wait(), 0);
    auto image = platform::ReadPng(shot);
    ASSERT_TRUE(image.has_value());
    // The 10-dot text at (549, 469); the 16-dot text in its box at (495, 463),
    // whose white frame runs one dot outside the text.
    EXPECT_EQ(whiteIn(*image, 549, 469, 640, 480) > 10, r.plain || r.boxed);
    // This strip lies above and to the left of where the plain text starts, so only the boxed text
    // can whiten it.
    EXPECT_EQ(whiteIn(*image, 495, 463, 549, 469) > 10, r.boxed);
    EXPECT_EQ((image->pixels[462 * 640 + 494] & 0xFFFFFF) == 0xFFFFFF, r.boxed);
    // A player that writes no picture must not be judged by the previous row's.
    fs::remove(shot);
  }
}

TEST_F(PlayerTest, ShutDownReportsTheFontCacheCounters) {
  WriteIni("Direct3D=0\nWindowMode=1\nDD_FontCache=1\nExit\n");
  PlayerProcess p(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
  ASSERT_EQ(p.Wait(), 0);
  EXPECT_NE(Report().find("Font10 : 256\nFont16 : 256\n"), std::string::npos) << Report();
}

TEST_F(PlayerTest, ScriptedButtonMovesToTheNextScene) {
  std::ofstream(dir / "input.txt") << "15 keys\n1 keys Z\n30 keys\n";
  fs::path shot = dir / "shot.png";
  PlayerProcess p(dir, {"--frames", "40", "--unpaced", "--lock-file", lock, "--input", (dir / "input.txt").string(),
                        "--screenshot", shot.string()});
  ASSERT_EQ(p.Wait(), 0);
  auto image = platform::ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  // The world map has two squares.
  EXPECT_EQ(image->pixels[30 * 640 + 58], 0xFFFFFFFFu);
}

TEST_F(PlayerTest, MissingSystemIniIsReportedAndDefaultsRun) {
  // The fixture's file asked for window mode, so Fullscreen in the report shows that the value
  // comes from the defaults.
  fs::remove(dir / "System.ini");
  PlayerProcess p(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 0);
  EXPECT_NE(Report().find("System.ini の読み込みに失敗しました！"), std::string::npos);
  EXPECT_NE(Report().find("Mode : Fullscreen"), std::string::npos);  // the factory WindowMode
}

TEST_F(PlayerTest, FirstStartCopiesTheDefaultGameOnlyWhenTheUserAgrees) {
  PlayerProcess no(dir, {"--frames", "5", "--unpaced", "--lock-file", lock, "--answer", "no"});
  EXPECT_EQ(no.Wait(), 1);
  EXPECT_FALSE(fs::exists(dir / "data"));
  EXPECT_NE(Report().find("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir / "stderr.txt").find("[デフォルトデータ作成の確認] データが存在しません！"), std::string::npos);

  // This works because the refused run left no data folder. No --answer is given, so the copy
  // depends on the headless answer being yes.
  PlayerProcess yes(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
  EXPECT_EQ(yes.Wait(), 0);
  EXPECT_TRUE(fs::exists(dir / "data" / "System.dat"));
  EXPECT_TRUE(fs::exists(dir / "user_data" / "rpl4"));
}

TEST_F(PlayerTest, DamagedProjectFilesStopTheStartWithTheirMessage) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"database/Effect.dat", "data\\database\\Effect.dat の読み込みに失敗しました！"},
      {"System.dat", "data\\System.dat の読み込みに失敗…"},
      {"CommonPalette.cplt4", "data\\CommonPalette.cplt4 のロードに失敗！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The data folder is rebuilt from default each time, so one file alone is damaged per case.
    fs::remove_all(dir / "data");
    fs::copy(dir / "default", dir / "data", fs::copy_options::recursive);
    // Cutting the file to 6 bytes keeps it present but too short to load, which is another case
    // than a missing file.
    fs::resize_file(dir / "data" / c.file, 6);
    PlayerProcess p(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
    EXPECT_EQ(p.Wait(), 1);
    EXPECT_NE(Report().find(c.says), std::string::npos) << Report();
  }
}

TEST_F(PlayerTest, AWindowedGameReopensWhereItClosed) {
  auto run = [&] {
    PlayerProcess p(dir, {"--frames", "3", "--unpaced", "--lock-file", lock});
    EXPECT_EQ(p.Wait(), 0);
    data::WindowPlacement placement;
    EXPECT_TRUE(data::LoadData(placement, dir / "user_data" / "Window.dat").ok());
    return placement;
  };
  struct Case {
    const char* ini;
    bool sizeKept;  // only a resizable Direct3D window takes its size back
  };
  for (Case c : {Case{"Direct3D=1\nWindowMode=2\nExit\n", true}, Case{"Direct3D=0\nWindowMode=1\nExit\n", false}}) {
    SCOPED_TRACE(c.ini);
    WriteIni(c.ini);
    // With no saved placement the first run opens at 640 x 480.
    fs::remove_all(dir / "user_data");
    data::WindowPlacement first = run();
    EXPECT_EQ(first.clientWidth, 640);
    EXPECT_EQ(first.clientHeight, 480);
    // Acts as a user who moved and resized the window. 400 x 300 differs from the standard size,
    // so the second run shows whether the size was taken from the file.
    data::WindowPlacement moved;
    moved.x = 50;
    moved.y = 60;
    moved.clientWidth = 400;
    moved.clientHeight = 300;
    ASSERT_TRUE(data::SaveData(moved, dir / "user_data" / "Window.dat"));
    data::WindowPlacement second = run();
    EXPECT_EQ(second.x, 50);
    EXPECT_EQ(second.y, 60);
    EXPECT_EQ(second.clientWidth, c.sizeKept ? 400 : 640);
    EXPECT_EQ(second.clientHeight, c.sizeKept ? 300 : 480);
  }
  // Full screen writes nothing.
  WriteIni("WindowMode=0\nExit\n");
  // The loop left a Window.dat behind; without this the check below would find that one.
  fs::remove_all(dir / "user_data");
  PlayerProcess p(dir, {"--frames", "3", "--unpaced", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 0);
  EXPECT_FALSE(fs::exists(dir / "user_data" / "Window.dat"));
}

TEST_F(PlayerTest, MissingSystemPictureStopsTheStart) {
  fs::remove(dir / "bmp" / "System.bmp");
  PlayerProcess p(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 1);
  EXPECT_NE(Report().find("bmp\\System.bmp の読み込みに失敗！"), std::string::npos);
}

// A start that stops on a step the kit only traced still says why: in the
// report log, and on standard error when headless.
TEST_F(PlayerTest, MissingPaletteStopsTheStartWithAVisibleReason) {
  WriteIni("Direct3D=1\nWindowMode=1\nExit\n");  // Direct3D cannot draw without the palette
  fs::remove(dir / "bmp" / "plt" / "Palette.bmp");
  PlayerProcess p(dir, {"--frames", "5", "--unpaced", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 1);
  const std::string reason = "DDLoadPaletteFromFile失敗: bmp\\plt\\Palette.bmp is missing or holds no palette";
  EXPECT_NE(Report().find(reason), std::string::npos) << Report();
  EXPECT_NE(ReadFile(dir / "stderr.txt").find(reason), std::string::npos) << ReadFile(dir / "stderr.txt");
}

TEST_F(PlayerTest, InvalidDisplayModeEndsWithItsMessage) {
  WriteIni("Direct3D=1\nBpp=8\nExit\n");
  PlayerProcess p(dir, {"--frames", "5", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 1);
  EXPECT_NE(Report().find("画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"), std::string::npos);
}

TEST_F(PlayerTest, BadCommandLinesAreRefusedClearly) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // Options that cannot be parsed exit with 2; a well-formed option naming a missing folder gets
  // past parsing and exits with 1.
  const Case cases[] = {
      {{"--bogus"}, 2, "usage: q4play"},
      {{"--frames"}, 2, "needs a value"},
      {{"--game", "/nonexistent/q4/folder"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // The player's standard error is appended, so the text of an earlier case has to go before the
    // next one is searched.
    fs::remove(dir / "stderr.txt");
    // Options after --game dir (added by PlayerProcess) override it.
    PlayerProcess p(dir, c.args);
    EXPECT_EQ(p.Wait(), c.code);
    EXPECT_NE(ReadFile(dir / "stderr.txt").find(c.says), std::string::npos);
  }
}

TEST_F(PlayerTest, SecondCopyAsksAndEitherLeavesOrReplacesTheFirst) {
  // No --frames here: this copy has to run until it is asked to close.
  PlayerProcess first(dir, {"--lock-file", lock});
  // Wait until the first copy holds the lock and runs frames.
  for (int i = 0; i < 400 && ReadFile(lock).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The lock file holds the pid of its owner as text, which proves that first, and not some other
  // process, has the lock.
  ASSERT_EQ(std::stoi(ReadFile(lock)), first.pid());

  // The second copy gets its own folder, so its report and stderr.txt stay apart from the first's;
  // only the lock file is shared.
  fs::path other = dir / "second";
  fs::create_directories(other);
  fs::copy_file(dir / "System.ini", other / "System.ini");
  fs::copy(dir / "default", other / "default", fs::copy_options::recursive);
  fs::copy(dir / "bmp", other / "bmp", fs::copy_options::recursive);
  PlayerProcess no(other, {"--lock-file", lock, "--answer", "no", "--frames", "3"});
  EXPECT_EQ(no.Wait(), 0);
  EXPECT_TRUE(first.Alive());
  EXPECT_NE(ReadFile(other / "stderr.txt").find("[二重起動] 既に起動しています。"), std::string::npos);

  PlayerProcess yes(other, {"--lock-file", lock, "--answer", "yes", "--frames", "3", "--unpaced"});
  // Exit code 0 also rules out a kill, which Wait would report as 128 or more.
  EXPECT_EQ(first.Wait(), 0);  // asked to close, it closed in order
  EXPECT_EQ(yes.Wait(), 0);
  EXPECT_NE(ReadFile(other / "Report_Game.txt").find("Mode : Window"), std::string::npos);
}

// Collects the editor's notices on a datagram socket.
class EditorEndpoint {
 public:
  // Bound before the player starts, so notices wait in the socket and can be read after the player
  // has ended.
  explicit EditorEndpoint(const fs::path& path) : path_(path) {
    fd_ = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // The address starts zeroed and at most one byte less than the field is copied, so the path
    // ends in a null.
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~EditorEndpoint() { close(fd_); }
  // (kind, value) of each notice received so far.
  std::vector<std::pair<uint32_t, int32_t>> Notices(pid_t from) {
    std::vector<std::pair<uint32_t, int32_t>> out;
    unsigned char m[12];
    // A notice is 12 bytes: sender pid, kind and value, each a little-endian 32-bit number.
    // MSG_DONTWAIT makes recv return -1 once the queue is empty, which ends the loop.
    while (recv(fd_, m, sizeof m, MSG_DONTWAIT) == 12) {
      // Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513 on any host byte order.
      auto le = [&](int at) { return uint32_t(m[at]) | uint32_t(m[at + 1]) << 8 | uint32_t(m[at + 2]) << 16 | uint32_t(m[at + 3]) << 24; };
      EXPECT_EQ(static_cast<pid_t>(le(0)), from);
      out.emplace_back(le(4), static_cast<int32_t>(le(8)));
    }
    return out;
  }

 private:
  fs::path path_;
  int fd_;
};

TEST_F(PlayerTest, TestPlayTellsTheEditorWhenItStartsAndEnds) {
  EditorEndpoint editor(dir / "editor.sock");
  PlayerProcess p(dir, {"--test-play", "--editor-endpoint", (dir / "editor.sock").string(), "--frames", "5",
                        "--unpaced", "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 0);
  // Kind 1 comes at the start and kind 0 at the end; the value 1 with kind 0 goes with a normal
  // run.
  EXPECT_EQ(editor.Notices(p.pid()), (std::vector<std::pair<uint32_t, int32_t>>{{1, 1}, {0, 1}}));
}

TEST_F(PlayerTest, TestPlayTellsTheEditorWhenStartUpFails) {
  WriteIni("Direct3D=1\nBpp=8\nExit\n");
  EditorEndpoint editor(dir / "editor.sock");
  PlayerProcess p(dir, {"--test-play", "--editor-endpoint", (dir / "editor.sock").string(), "--lock-file", lock});
  EXPECT_EQ(p.Wait(), 1);
  // Even a failed start sends both notices; the 0 in the closing one sets it apart from a
  // completed run, which sends 1.
  EXPECT_EQ(editor.Notices(p.pid()), (std::vector<std::pair<uint32_t, int32_t>>{{1, 1}, {0, 0}}));
}

}  // namespace
