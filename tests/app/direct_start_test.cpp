// The direct start of a stage, seen from outside: a stage named on the
// command line or by "FreeStage" is played at once, with its state traced; a
// missing one is said and the title comes up; a damaged or newer one stops
// the start with its message.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DirectStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("q4_direct_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "System.ini") << "WindowMode=1\nExit\n";
    fs::copy(fs::path(Q4_BINARY_DIR) / "default", dir / "default", fs::copy_options::recursive);
    fs::copy(fs::path(Q4_BINARY_DIR) / "bmp", dir / "bmp", fs::copy_options::recursive);
    // The data folder as a first start makes it.
    fs::copy(dir / "default", dir / "data", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the player headless for `frames` frames; returns its exit code and
  // its standard output.
  int Run(std::vector<std::string> args, int frames, std::string* out = nullptr) {
    std::vector<std::string> all = {std::string(Q4_BINARY_DIR) + "/q4play", "--headless", "--unpaced", "--game",
                                    dir.string(), "--lock-file", (dir / "lock").string(),
                                    "--frames", std::to_string(frames)};
    all.insert(all.end(), args.begin(), args.end());
    std::string command;
    for (const std::string& a : all) command += "'" + a + "' ";
    command += "2>" + (dir / "stderr.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Report() { return ReadFile(dir / "Report_Game.txt"); }

  fs::path dir;
};

TEST_F(DirectStartTest, AStageOnTheCommandLineIsPlayedAndTracedFrameByFrame) {
  const fs::path trace = dir / "trace.jsonl";
  std::string out;
  // 9 frames of fade-in, 2 captions of 80 frames and the frame that ends
  // them, then 30 frames of play (the arena: the default stage opens with a
  // window that waits for a key).
  ASSERT_EQ(Run({"--seed", "3", "--state-hash", "--trace-state", trace.string(), "data/stg4/Arena.stg4_000"}, 200,
                &out),
            0);
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0].rfind("{\"frame\":1,", 0), 0u);
  EXPECT_EQ(lines[29].rfind("{\"frame\":30,", 0), 0u);
  // The hash printed at exit is the last traced frame's.
  const std::string last = lines.back();
  const size_t at = last.find("\"hash\":\"");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(out, last.substr(at + 8, 16) + "\n");
  // The same run again gives the same state.
  std::string again;
  ASSERT_EQ(Run({"--seed", "3", "--state-hash", "data/stg4/Arena.stg4_000"}, 200, &again), 0);
  EXPECT_EQ(again, out);
}

// The default stage under the scripted input whose state hash the builds
// compare: the hero jumps the walls, rides the moving platform over the pit,
// pauses on it, crosses the conveyors and is thrown up onto the ledge by the
// spring, where it stands at the end.
TEST_F(DirectStartTest, TheScriptedRunCrossesTheDefaultStageOnThePlatformAndTheSpring) {
  const fs::path trace = dir / "trace.jsonl";
  const fs::path input = fs::path(Q4_TEST_DATA_DIR) / ".." / ".." / "scripts" / "state_hash_input.txt";
  ASSERT_EQ(Run({"--seed", "12345", "--input", input.string(), "--trace-state", trace.string(),
                 "data/stg4/Default.stg4_000"},
                600),
            0);
  std::ifstream in(trace);
  std::vector<nlohmann::json> frames;
  for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
  // 170 frames of fade-in and captions, the 10 frames the intro window holds
  // the game before it takes the key, and the 22 frames of the pause menu in
  // which the stage stands still.
  ASSERT_EQ(frames.size(), 600u - 170u - 10u - 22u);
  const nlohmann::json& start = frames.front()["heroes"][0];
  int ridden = 0;
  for (const nlohmann::json& frame : frames) {
    const nlohmann::json& hero = frame["heroes"][0];
    ASSERT_EQ(hero["dead"], 0) << "frame " << frame["frame"];
    if (hero["riding"] == 1) ++ridden;
  }
  EXPECT_GT(ridden, 60);  // carried over the pit for more than a second
  const nlohmann::json& end = frames.back()["heroes"][0];
  // Some 48 blocks to the right, and 5 blocks up on the ledge by the spring.
  EXPECT_GT(end["left"].get<double>() - start["left"].get<double>(), 45 * 32);
  EXPECT_NEAR(start["top"].get<double>() - end["top"].get<double>(), 5 * 32, 2);
  EXPECT_EQ(end["falling"], 0);
}

// The frames of a hold count with the others: a run whose stage holds the
// game for a key nobody presses (the default stage's intro window) still
// ends after the frames asked for, the stage having played one frame.
TEST_F(DirectStartTest, ARunEndsOnTimeWhileTheGameIsHeldForAKey) {
  const fs::path trace = dir / "trace.jsonl";
  ASSERT_EQ(Run({"--seed", "3", "--trace-state", trace.string(), "data/stg4/Default.stg4_000"}, 300), 0);
  const std::string traced = ReadFile(trace);
  EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 1);
}

// A headless run composes only the frame it writes a picture of; the stage
// must still end in the same state, frame by frame, as when nothing is
// written, and the picture must show the stage being played.
TEST_F(DirectStartTest, TheStateIsTheSameWhetherAFrameIsComposedOrNot) {
  const fs::path unseen = dir / "unseen.jsonl";
  const fs::path seen = dir / "seen.jsonl";
  const fs::path shot = dir / "shot.png";
  const fs::path shotBefore = dir / "shot_before.png";
  ASSERT_EQ(Run({"--seed", "3", "--trace-state", unseen.string(), "data/stg4/Arena.stg4_000"}, 260), 0);
  ASSERT_EQ(Run({"--seed", "3", "--trace-state", seen.string(), "--screenshot", shot.string(), "--screenshot-at",
                 "230", "data/stg4/Arena.stg4_000"},
                260),
            0);
  const std::string traced = ReadFile(unseen);
  EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 90);
  EXPECT_EQ(ReadFile(seen), traced);
  // Thirty frames earlier the stage looked otherwise: each picture is of the
  // frame asked for, not what was drawn last.
  ASSERT_EQ(Run({"--seed", "3", "--screenshot", shotBefore.string(), "data/stg4/Arena.stg4_000"}, 200), 0);
  const std::string picture = ReadFile(shot);
  ASSERT_FALSE(picture.empty());
  EXPECT_NE(picture, ReadFile(shotBefore));
}

TEST_F(DirectStartTest, FreeStageFromSystemIniIsPlayedToo) {
  std::ofstream(dir / "System.ini") << "WindowMode=1\nFreeStage=data\\stg4\\Default.stg4\nExit\n";
  std::string out;
  ASSERT_EQ(Run({"--state-hash"}, 200, &out), 0);
  EXPECT_EQ(out.size(), 17u);  // a hash: the stage was played
}

TEST_F(DirectStartTest, AMissingStageIsSaidAndTheTitleComesUp) {
  std::string out;
  EXPECT_EQ(Run({"--state-hash", "data/stg4/Nowhere.stg4_000"}, 20, &out), 0);
  EXPECT_NE(Report().find("」の読み込みに失敗しました！"), std::string::npos) << Report();
  EXPECT_EQ(out, "");  // no stage was played
}

TEST_F(DirectStartTest, ADamagedOrNewerStageStopsTheStartWithItsMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string stage = ReadFile(dir / "data" / "stg4" / "Default.stg4_000");
  const Case cases[] = {
      {"damaged", stage.substr(0, stage.size() - 4) + std::string("\x01\x02\x03\x04", 4), "が破損しています！"},
      {"newer", std::string("\xFF\xFF\x00\x00", 4) + stage.substr(4), "の読み込みに失敗しました！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "data" / "stg4" / "Broken.stg4_000", std::ios::binary) << c.bytes;
    EXPECT_NE(Run({"data/stg4/Broken.stg4_000"}, 20), 0);
    EXPECT_NE(Report().find(c.says), std::string::npos) << Report();
  }
}

// What the player would hear of the scripted run: the sound log names each
// effect at the frame that started it, and the recorded mix sounds there and
// nowhere before the first sound.
TEST_F(DirectStartTest, TheSoundLogAndTheMixShowWhatTheScriptedRunPlays) {
  fs::copy(fs::path(Q4_BINARY_DIR) / "wave", dir / "wave", fs::copy_options::recursive);
  const fs::path log = dir / "sound.log";
  const fs::path mix = dir / "sound.wav";
  const fs::path input = fs::path(Q4_TEST_DATA_DIR) / ".." / ".." / "scripts" / "state_hash_input.txt";
  ASSERT_EQ(Run({"--seed", "12345", "--input", input.string(), "--sound-log", log.string(), "--sound-wav",
                 mix.string(), "data/stg4/Default.stg4_000"},
                600),
            0);
  std::ifstream in(log);
  std::vector<std::string> lines;
  long long lastFrame = 0;
  for (std::string line; std::getline(in, line);) {
    SCOPED_TRACE(line);
    lines.push_back(line);
    std::istringstream fields(line);
    long long frame = 0;
    std::string kind, source, number, file;
    fields >> frame >> kind >> source >> number >> file;
    EXPECT_GE(frame, lastFrame);
    EXPECT_LE(frame, 600);
    EXPECT_TRUE(kind == "start" || kind == "stop");
    EXPECT_EQ(source, "se");
    EXPECT_EQ(file.rfind("wave\\", 0), 0u);
    lastFrame = frame;
  }
  auto logged = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The intro window opens with its sound at frame 171 and the key that
  // closes it sounds 10 frames later; space pauses at frame 387 and the first
  // button resumes 21 frames later; the spring throws the hero up at frame 542.
  EXPECT_TRUE(logged("171\tstart\tse\t11\twave\\sys_message.wav")) << ReadFile(log);
  EXPECT_TRUE(logged("181\tstart\tse\t12\twave\\sys_12.wav")) << ReadFile(log);
  EXPECT_TRUE(logged("387\tstart\tse\t4\twave\\sys_map_cancel.wav")) << ReadFile(log);
  EXPECT_TRUE(logged("408\tstart\tse\t1\twave\\sys_decide.wav")) << ReadFile(log);
  EXPECT_TRUE(logged("542\tstart\tse\t10\twave\\sys_10.wav")) << ReadFile(log);

  // The mix: 16-bit stereo at 44,100 Hz after a 44-byte header, ten seconds.
  const std::string wav = ReadFile(mix);
  ASSERT_EQ(wav.size(), 44u + 600u * 735u * 4u);
  auto loudest = [&wav](double from, double to) {
    int peak = 0;
    for (size_t i = static_cast<size_t>(from * 44100) * 2; i < static_cast<size_t>(to * 44100) * 2; ++i) {
      const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(wav[44 + 2 * i]) |
                                                  (static_cast<uint8_t>(wav[45 + 2 * i]) << 8));
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  };
  const double firstSound = (std::stoll(lines.at(0)) - 1) / 60.0;
  EXPECT_EQ(loudest(0, firstSound), 0);
  EXPECT_GT(loudest(386 / 60.0, 386 / 60.0 + 0.1), 3000);
}

// The stage's music: the default stage plays its Ogg theme from the first
// frame to the end of the run, and the mix sounds from the start.
TEST_F(DirectStartTest, TheStageMusicPlaysFromTheFirstFrameAndTheLogSaysSo) {
  fs::copy(fs::path(Q4_BINARY_DIR) / "bgm", dir / "bgm", fs::copy_options::recursive);
  const fs::path log = dir / "sound.log";
  const fs::path mix = dir / "sound.wav";
  ASSERT_EQ(Run({"--seed", "1", "--sound-log", log.string(), "--sound-wav", mix.string(), "data/stg4/Default.stg4_000"},
                60),
            0);
  EXPECT_EQ(ReadFile(log), "1\tstart\tmusic\t4\tbgm\\Stage1.ogg\n61\tstop\tmusic\t4\tbgm\\Stage1.ogg\n");
  const std::string wav = ReadFile(mix);
  ASSERT_EQ(wav.size(), 44u + 60u * 735u * 4u);
  int peak = 0;
  for (size_t i = 44; i + 1 < wav.size(); i += 2) {
    const int16_t sample =
        static_cast<int16_t>(static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(peak, 3000);
}

}  // namespace
