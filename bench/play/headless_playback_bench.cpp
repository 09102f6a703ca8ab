// Headless playback of the default stage as the state-hash check runs it:
// the player started as a process on a copy of the built default game, with
// a fixed seed and the scripted input, unpaced, nobody watching. The time of
// a run of one frame (start-up and exit) is taken off the time of a run of
// 3,600 frames, so the time and frames_per_second are those of the frames
// themselves; whole_run_s is the 3,600-frame run with its start-up.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long kFrames = 3600;

// A game folder as a first start leaves it, made once for the whole program.
const fs::path& GameFolder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("q4_playback_bench_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path built(Q4_BINARY_DIR);
    for (const char* part : {"default", "bmp", "wave"}) fs::copy(built / part, d / part, fs::copy_options::recursive);
    fs::copy(built / "default", d / "data", fs::copy_options::recursive);
    fs::copy(built / "System.ini", d / "System.ini");
    return d;
  }();
  return dir;
}

struct RemoveGameFolder {
  ~RemoveGameFolder() {
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("q4_playback_bench_" + std::to_string(getpid())), ignored);
  }
} removeGameFolder;

// Runs the player for `frames` frames; the wall-clock seconds it took, or a
// negative value when it could not be started or did not end with 0.
double RunPlayer(long long frames) {
  const fs::path& dir = GameFolder();
  std::vector<std::string> args = {std::string(Q4_BINARY_DIR) + "/q4play",
                                   "--game", dir.string(), "--headless", "--unpaced",
                                   "--frames", std::to_string(frames), "--seed", "12345",
                                   "--input", std::string(Q4_SOURCE_DIR) + "/scripts/state_hash_input.txt",
                                   "--lock-file", (dir / "q4play.lock").string(),
                                   "data/stg4/Default.stg4_000"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The player's messages are not part of the measurement.
    if (FILE* sink = std::fopen("/dev/null", "w")) {
      dup2(fileno(sink), 1);
      dup2(fileno(sink), 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HeadlessPlaybackOfTheDefaultStage(benchmark::State& state) {
  double framesPerSecond = 0;
  double wholeRun = 0;
  for (auto _ : state) {
    // Start-up varies with what else the machine does: the fastest of three
    // is the closest to its own cost.
    double startAndExit = RunPlayer(1);
    for (int i = 0; i < 2 && startAndExit >= 0; ++i) startAndExit = std::min(startAndExit, RunPlayer(1));
    const double whole = RunPlayer(kFrames);
    if (whole < 0 || startAndExit < 0) {
      state.SkipWithError("the player did not run (is it built, with the default game?)");
      return;
    }
    if (whole <= startAndExit) {
      state.SkipWithError("the machine is too busy: the whole run took no longer than a start-up");
      return;
    }
    state.SetIterationTime(whole - startAndExit);
    framesPerSecond += static_cast<double>(kFrames - 1) / (whole - startAndExit);
    wholeRun += whole;
  }
  state.counters["frames_per_second"] = benchmark::Counter(framesPerSecond, benchmark::Counter::kAvgIterations);
  state.counters["whole_run_s"] = benchmark::Counter(wholeRun, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessPlaybackOfTheDefaultStage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
