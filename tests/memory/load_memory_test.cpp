// Loading a crafted file takes memory in proportion to the file, however its
// counts are set, and a load that runs out of memory fails with a message
// instead of ending the program.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "data/data_version.h"
#include "data/databases.h"
#include "data/record_io.h"
#include "defs/common_palette.h"

namespace {

constexpr size_t kFileBytes = 1 << 20;
constexpr size_t kFewMegabytes = 4 << 20;

// A file built front to back; Count() leaves a count to be set by Finish()
// to the most elements of 8 bytes the rest of the file could hold.
class CraftedFile {
 public:
  CraftedFile() { Int(static_cast<int32_t>(data::nDataVersion)); }
  CraftedFile& Int(int32_t value) {
    bytes_.append(reinterpret_cast<const char*>(&value), 4);
    return *this;
  }
  CraftedFile& Ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Int(v);
    return *this;
  }
  CraftedFile& Count() {
    claims_.push_back(bytes_.size());
    return Int(0);
  }
  // Empty record header: no members, no strings.
  CraftedFile& EmptyRecord() { return Ints({0, 0}); }
  size_t size() const { return bytes_.size(); }
  std::string Finish(size_t total, char fill) {
    bytes_.resize(total, fill);
    for (size_t at : claims_) {
      const int32_t claim = static_cast<int32_t>((total - at - 4) / 8);
      std::memcpy(&bytes_[at], &claim, 4);
    }
    return bytes_;
  }

 private:
  std::string bytes_;
  std::vector<size_t> claims_;
};

// A chara palette entry without members: its position, no inherit flags,
// no conditions, then the count of its flows.
CraftedFile& CharaHead(CraftedFile& f) { return f.EmptyRecord().Ints({0, 0, 0, 0}); }

// A common palette whose one character nests flows and commands as deep as
// they go, every count claiming the rest of the file; the rest cannot be read.
std::string NestedClaims() {
  CraftedFile f;
  f.EmptyRecord().Int(0).Count();  // no blocks, charas
  CharaHead(f).Count();           // flows
  for (int depth = 0; depth < 16; ++depth) {
    f.EmptyRecord().Ints({0, 0}).Count();            // flow: conds, keys, cmds
    f.EmptyRecord().Ints({0, 0, 0}).Count();         // command: no move, shot, conditions; carried flows
  }
  return f.Finish(kFileBytes, '\xFF');
}

// One flow of as many empty commands as the file holds.
std::string ManyCommands() {
  CraftedFile f;
  f.EmptyRecord().Ints({0, 1});
  CharaHead(f).Int(1);
  f.EmptyRecord().Ints({0, 0}).Count();
  return f.Finish(kFileBytes, '\0');
}

// As many empty characters as the file holds.
std::string ManyCharacters() {
  CraftedFile f;
  f.EmptyRecord().Int(0).Count();
  return f.Finish(kFileBytes, '\0');
}

// An animation-set database: sets, their animations and frames, each count
// claiming the rest; then empty records.
std::string AnimeSetClaims() {
  CraftedFile f;
  f.Count().EmptyRecord().Count().EmptyRecord().Count();
  return f.Finish(kFileBytes, '\0');
}

data::LoadResult LoadPalette(const std::string& bytes) {
  defs::CommonPalette palette;
  return defs::LoadCommonPaletteFromBytes(palette, bytes);
}

data::LoadResult LoadAnimeSets(const std::string& bytes) {
  data::ProjectDatabases db;
  return data::ReadDatabase(db, data::DatabaseId::AnimeSet, bytes);
}

struct Case {
  const char* name;
  std::string (*file)();
  data::LoadResult (*load)(const std::string&);
  bool loadsWhole;  // the content is read to the end (else refused early)
};
const Case kCases[] = {
    {"palette with nested claims", NestedClaims, LoadPalette, false},
    {"palette with many commands", ManyCommands, LoadPalette, true},
    {"palette with many characters", ManyCharacters, LoadPalette, true},
    {"animation sets with nested claims", AnimeSetClaims, LoadAnimeSets, true},
};

TEST(LoadMemory, StaysWithinASmallMultipleOfTheFile) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.file();
    memory_test::AllocationWatch watch;
    c.load(bytes);
    EXPECT_LE(watch.peak(), 64 * bytes.size() + kFewMegabytes);
    std::printf("%s: peak %zu bytes for a file of %zu\n", c.name, watch.peak(), bytes.size());
  }
}

TEST(LoadMemory, RunningOutOfMemoryFailsTheLoad) {
  for (const Case& c : kCases) {
    if (!c.loadsWhole) continue;
    SCOPED_TRACE(c.name);
    const std::string bytes = c.file();
    data::LoadResult result;
    {
      memory_test::AllocationWatch watch(64 << 10);
      result = c.load(bytes);
    }
    EXPECT_EQ(result.status, data::LoadStatus::OutOfMemory);
    EXPECT_EQ(data::DescribeLoadResult(result).rfind("more content than memory", 0), 0u)
        << data::DescribeLoadResult(result);
  }
}

}  // namespace
