// Loading a large stage: 500 x 100 placed blocks and 1,000 placed characters
// with flows (movement and shot commands, conditions). Measures the read from
// memory, the whole load through the loader thread from a file (revision
// search, end marker, hero check, making it the working stage) and the write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/record_io.h"
#include "defs/stage_file.h"
#include "defs/stage_loader.h"
#include "flow/ed_move.h"
#include "flow/ed_shot.h"
#include "platform/files.h"

namespace {

// The id wraps within 1 to 26 whatever i is: 0 gives 1, 25 gives 26 and 26 gives 1 again, so the
// narrowing to int8_t never loses anything.
flow::cFlow PatrolFlow(int i) {
  flow::cFlow f;
  f.flowId = static_cast<int8_t>(1 + i % 26);
  f.conds.resize(2);
  f.conds[0].kind = 1;
  // The index goes into the condition so that flows sharing an id still differ in content.
  f.conds[1].value = i;
  f.cmds.resize(3);
  f.cmds[0].type = 3;  // walk, turning at edges
  f.cmds[0].time = 50;
  // The command owns its movement record, as the third one owns its shot record; the wait command
  // between them carries neither.
  f.cmds[0].move = std::make_unique<flow::cEdMove>();
  f.cmds[1].type = 1;  // wait
  f.cmds[1].time = 10;
  f.cmds[2].type = 11;  // shot
  f.cmds[2].shot = std::make_unique<flow::cEdShot>();
  return f;
}

defs::StageData LargeStage() {
  defs::StageData s;
  s.width = 500;
  s.height = 100;
  s.blocks.reserve(500 * 100);
  for (int16_t x = 0; x < 500; ++x) {
    for (int16_t y = 0; y < 100; ++y) {
      defs::Placed<defs::BlockData> b;
      // Graphics cycle through 1 to 4 along the diagonals: column 3, row 2 gives 1 + 5 % 4 = 2.
      b.graphic = static_cast<int16_t>(1 + (x + y) % 4);
      b.column = x;
      b.row = y;
      s.blocks.push_back(b);
    }
  }
  for (int i = 0; i < 1000; ++i) {
    defs::Placed<defs::CharaData> c;
    c.graphic = 2;
    // Just the first character gets control 0, which makes it the hero.
    c.control = i == 0 ? 0 : 1;
    c.column = static_cast<int16_t>(i % 500);
    // The integer division comes first, so characters 0 to 499 stand in row 0 and 500 to 999 in
    // row 10, two to a column.
    c.row = static_cast<int16_t>(i / 500 * 10);
    c.heldItem = -1;
    c.flows = {PatrolFlow(i), PatrolFlow(i + 1)};
    s.charas.push_back(c);
  }
  return s;
}

const std::string& LargeStageBytes() {
  // Built once, on the first call, and shared by the read and load benchmarks. Both call this
  // before their timed loop, so building the stage is not measured.
  static const std::string bytes = [] {
    defs::StageData s = LargeStage();
    return data::SaveDataToBytes(s);
  }();
  return bytes;
}

void BM_ReadLargeStage(benchmark::State& state) {
  const std::string& bytes = LargeStageBytes();
  for (auto _ : state) {
    // Each pass reads into a fresh stage, so its allocation and destruction count towards the
    // time.
    auto stage = std::make_unique<defs::StageData>();
    if (!defs::ReadStageBytes(*stage, bytes).ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(stage->blocks.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_MB"] = bytes.size() / 1e6;
}
BENCHMARK(BM_ReadLargeStage)->Unit(benchmark::kMillisecond);

// Measured in real time, because the work happens on another thread, whose CPU time the calling
// thread's clock would miss.
void BM_LoadLargeStageOnLoaderThread(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's directory.
  const fs::path root = fs::temp_directory_path() / ("q4_stage_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "data" / "stg4");
  std::ofstream(root / "data" / "stg4" / "Large.stg4_000", std::ios::binary) << LargeStageBytes();
  // The game root is shared by the whole process, so it is put back after the loop, before the
  // directory is removed.
  const fs::path previous = platform::GameRoot();
  platform::SetGameRoot(root);
  for (auto _ : state) {
    const bool search = state.range(0) != 0;
    // The one file present has revision 000, the last in the search order, so the search finds
    // nothing at any earlier number.
    const char* name = search ? "data\\stg4\\Large.stg4" : "data\\stg4\\Large.stg4_000";
    if (!defs::LoadStage(name, search, nullptr).ok()) state.SkipWithError("load failed");
  }
  platform::SetGameRoot(previous);
  fs::remove_all(root);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeStageBytes().size()));
}
// Argument 1: with the revision search (999 down to 000), 0: the name as given.
BENCHMARK(BM_LoadLargeStageOnLoaderThread)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteLargeStage(benchmark::State& state) {
  // The stage is built once outside the loop, leaving just the serialising to be timed.
  defs::StageData s = LargeStage();
  size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = data::SaveDataToBytes(s);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteLargeStage)->Unit(benchmark::kMillisecond);

}  // namespace

