// Feeds arbitrary bytes to the record reader: a record with every kind of
// member and nested content, and the Boot.dat settings. Whatever loads must
// write and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/boot_settings.h"
#include "data/record_io.h"

namespace {

struct Leaf : data::DataRecord {
  int32_t a = 0;
  int8_t b = 1;
  std::string text;
  // Below version 300 the file has no b: a dropped entry is registered in its place and b keeps
  // its default of 1.
  void RegisterMembers(uint32_t version) override {
    AddMember("a", a);
    if (version >= 300) AddMember("b", b);
    else AddDropped(2, 3);
    AddString("text", text);
  }
};

struct Node : data::DataRecord {
  int16_t s = 0;
  double d = 0;
  std::array<uint8_t, 5> flags{};
  std::array<std::string, 2> names;
  // Starts with two default leaves, so the reader meets a list that already holds elements, unlike
  // ints and texts.
  std::vector<Leaf> leaves = std::vector<Leaf>(2);
  std::vector<int32_t> ints;
  std::vector<std::string> texts;
  Leaf one;
  void RegisterMembers(uint32_t version) override {
    AddMember("s", s);
    if (version >= 500) AddMember("d", d);
    AddMember("flags", flags);
    AddStrings("names", names);
  }
  void Content(data::ContentVisitor& v, uint32_t version) override {
    v.Records("leaves", leaves);
    if (version >= 400) v.Numbers("ints", ints);
    v.Texts("texts", texts);
    v.Record("one", one);
  }
  // Makes up for what Content leaves out: a version 350 file has no ints, so the record gets three
  // zeros, while one of version 400 keeps what it read.
  void Migrate(uint32_t fileVersion) override {
    if (fileVersion < 400) ints.assign(3, 0);
  }
};

template <class R>
void Check(std::string_view bytes) {
  // The first output is compared with the second, not with the input, since an older version or a
  // migration can change the bytes. A refused input is a normal end, but refusing our own output
  // aborts.
  R record;
  if (!data::LoadDataFromBytes(record, bytes).ok()) return;
  const std::string written = data::SaveDataToBytes(record);
  R again;
  if (!data::LoadDataFromBytes(again, written).ok()) std::abort();
  if (data::SaveDataToBytes(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Both records get the whole input, and a refusal by one does not keep the other from running.
  Check<Node>(bytes);
  Check<data::BootSettings>(bytes);
  return 0;
}
