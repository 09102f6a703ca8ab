// Reading and writing a large record file: 10,000 records of 30 members
// (ints, shorts, bytes, a fixed array, a double) and 3 texts each, stored as
// a sequence after the header.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "data/record_io.h"

namespace {

// A record lists its members once, in RegisterMembers, under the names they are stored by; it has
// no reading or writing code of its own.
struct Entry : data::DataRecord {
  std::array<int32_t, 20> ints{};
  std::array<int16_t, 4> shorts{};
  int8_t b1 = 0, b2 = 0;
  std::array<int32_t, 3> arr{};
  double d = 0;
  std::string name, file, note;
  void RegisterMembers(uint32_t version) override {
    static const char* const kNames[20] = {"v0",  "v1",  "v2",  "v3",  "v4",  "v5",  "v6",  "v7",  "v8",  "v9",
                                           "v10", "v11", "v12", "v13", "v14", "v15", "v16", "v17", "v18", "v19"};
    for (int i = 0; i < 20; ++i) {
      // Member v7 exists only from version 200 on. For an older version the other 19 ints are
      // registered, and v7 of a new entry stays at its initial 0.
      if (i == 7 && version < 200) continue;
      AddMember(kNames[i], ints[i]);
    }
    AddMember("s0", shorts[0]);
    AddMember("s1", shorts[1]);
    AddMember("s2", shorts[2]);
    AddMember("s3", shorts[3]);
    AddMember("b1", b1);
    AddMember("b2", b2);
    AddMember("arr", arr);
    AddMember("d", d);
    AddString("name", name);
    AddString("file", file);
    AddString("note", note);
  }
};

struct Table : data::DataRecord {
  std::vector<Entry> entries;
  // The version is ignored here: the table has the same single sequence in every version, and only
  // the entries differ.
  void Content(data::ContentVisitor& v, uint32_t) override { v.Records("entries", entries); }
};

// The contents depend on the index alone, so each run handles the same bytes. Entry 2 gets v0 = 62
// up to v19 = 81 and d = 1.0; the shorts, bytes and arr stay zero.
Table MakeTable() {
  Table t;
  t.entries.resize(10000);
  for (size_t i = 0; i < t.entries.size(); ++i) {
    Entry& e = t.entries[i];
    for (int k = 0; k < 20; ++k) e.ints[k] = static_cast<int32_t>(i * 31 + k);
    e.d = i * 0.5;
    e.name = "entry " + std::to_string(i);
    e.file = "bmp\\chara\\picture_" + std::to_string(i) + ".bmp";
    // Entries 0, 3, 6 and so on get the note with a line break in it, the others an empty text, so
    // both cases are exercised.
    e.note = i % 3 ? "" : "a longer note that spans\r\nseveral words";
  }
  return t;
}

void BM_WriteRecordFile(benchmark::State& state) {
  Table table = MakeTable();
  // Kept outside the loop because the size is needed after it; the table doesn't change, so the
  // last size holds for every pass.
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = data::SaveDataToBytes(table);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRecordFile)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFile(benchmark::State& state) {
  Table source = MakeTable();
  // Made once before the loop, so that building and saving the table stay out of the reading time.
  const std::string bytes = data::SaveDataToBytes(source);
  for (auto _ : state) {
    // A new table for each pass keeps entries of the last load from being reused; its construction
    // and destruction are therefore part of the time.
    Table table;
    const data::LoadResult result = data::LoadDataFromBytes(table, bytes);
    if (!result.ok()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(table.entries.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_ReadRecordFile)->Unit(benchmark::kMillisecond);

}  // namespace
