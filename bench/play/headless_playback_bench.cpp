// Headless playback of the default stage as the state-hash check runs it:
// the player started as a process on a copy of the built default game, with
// a fixed seed and the scripted input, unpaced, nobody watching. The time of
// a run of one frame (start-up and exit) is taken off the time of a run of
// 3,600 frames, so the time and frames_per_second are those of the frames
// themselves (frames_per_cpu_second the same by the processor time of the
// player's threads, steadier on a busy machine); whole_run_s is the
// 3,600-frame run with its start-up.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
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

struct RunTimes {
  double wall = -1;  // seconds; negative when the player did not run or did not end with 0
  double cpu = -1;   // seconds of processor time, every thread of the player
};

// Runs the player for `frames` frames.
RunTimes RunPlayer(long long frames) {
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
  if (pid < 0) return {};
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
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void BM_HeadlessPlaybackOfTheDefaultStage(benchmark::State& state) {
  double perWallSecond = 0, perCpuSecond = 0, wholeRun = 0;
  for (auto _ : state) {
    // Start-up varies with what else the machine does: the fastest of three
    // is the closest to its own cost.
    RunTimes startAndExit = RunPlayer(1);
    for (int i = 0; i < 2 && startAndExit.wall >= 0; ++i) {
      const RunTimes again = RunPlayer(1);
      startAndExit.wall = again.wall < 0 ? -1 : std::min(startAndExit.wall, again.wall);
      startAndExit.cpu = std::min(startAndExit.cpu, again.cpu);
    }
    const RunTimes whole = RunPlayer(kFrames);
    if (whole.wall < 0 || startAndExit.wall < 0) {
      state.SkipWithError("the player did not run (is it built, with the default game?)");
      return;
    }
    if (whole.wall <= startAndExit.wall || whole.cpu <= startAndExit.cpu) {
      state.SkipWithError("the machine is too busy: the whole run took no longer than a start-up");
      return;
    }
    state.SetIterationTime(whole.wall - startAndExit.wall);
    perWallSecond += static_cast<double>(kFrames - 1) / (whole.wall - startAndExit.wall);
    perCpuSecond += static_cast<double>(kFrames - 1) / (whole.cpu - startAndExit.cpu);
    wholeRun += whole.wall;
  }
  using benchmark::Counter;
  state.counters["frames_per_second"] = Counter(perWallSecond, Counter::kAvgIterations);
  state.counters["frames_per_cpu_second"] = Counter(perCpuSecond, Counter::kAvgIterations);
  state.counters["whole_run_s"] = Counter(wholeRun, Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessPlaybackOfTheDefaultStage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
