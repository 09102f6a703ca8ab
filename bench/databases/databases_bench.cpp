// Reading and writing project databases of 10,000 entries: a flat one (the
// sounds: a number and two texts per entry), one with frame lists (the
// effects) and the deepest one (animation sets: four animations of frames
// each). Throughput is reported in bytes of the file per second.
#include <benchmark/benchmark.h>

#include <string>

#include "data/databases.h"

namespace {

constexpr size_t kEntries = 10000;

data::ProjectDatabases MakeDatabases() {
  data::ProjectDatabases db;
  db.sounds.resize(kEntries);
  db.effects.resize(kEntries);
  db.animeSets.resize(kEntries);
  for (size_t i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    db.sounds[i].name = "sound " + n;
    db.sounds[i].file = "wave\\effect_" + n + ".wav";
    db.effects[i].name = "effect " + n;
    db.effects[i].file = "bmp\\effect\\effect_" + n + ".bmp";
    db.effects[i].frames.resize(6);
    for (data::AnimeData& anime : db.animeSets[i].animes) anime.frames.resize(4);
  }
  return db;
}

void Read(benchmark::State& state, data::DatabaseId id) {
  data::ProjectDatabases source = MakeDatabases();
  const std::string bytes = data::WriteDatabase(source, id);
  for (auto _ : state) {
    data::ProjectDatabases db;
    const data::LoadResult result = data::ReadDatabase(db, id, bytes);
    if (!result.ok()) state.SkipWithError("the database does not load");
    benchmark::DoNotOptimize(db);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void Write(benchmark::State& state, data::DatabaseId id) {
  data::ProjectDatabases db = MakeDatabases();
  size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = data::WriteDatabase(db, id);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["file_bytes"] = static_cast<double>(size);
}

BENCHMARK_CAPTURE(Read, Sound, data::DatabaseId::Sound)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Sound, data::DatabaseId::Sound)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Effect, data::DatabaseId::Effect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Effect, data::DatabaseId::Effect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, AnimeSet, data::DatabaseId::AnimeSet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, AnimeSet, data::DatabaseId::AnimeSet)->Unit(benchmark::kMillisecond);

}  // namespace
