// The data tool: JSON of records both ways, byte identity of dump and build,
// the file-type registry and the check's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "data/boot_settings.h"
#include "platform/files.h"
#include "q4data/commands.h"
#include "q4data/json_record.h"
#include "test_records.h"

namespace q4data {
namespace {

using data::testing::Clip;
using data::testing::Le32;

// Every kind of field the tool converts.
struct Everything : data::DataRecord {
  int8_t i8 = 0;
  uint8_t u8 = 0;
  int16_t i16 = 0;
  uint16_t u16 = 0;
  // The two numbers are separate fields but get registered together below as one group.
  int32_t pairA = 0, pairB = 0;
  uint32_t u32 = 0;
  int64_t i64 = 0;
  double d = 0;
  std::array<int32_t, 3> arr{};
  std::string name;
  std::array<std::string, 2> labels;
  std::vector<Clip> clips;
  std::vector<int16_t> shorts;
  std::vector<std::string> texts;
  std::array<uint8_t, 2> fixed{};
  Clip one;
  // The registration order fixes both the stored order and the order of the JSON keys, and the
  // names given here are the keys the tool prints and accepts. Renaming one changes the JSON
  // sources, while the stored bytes hold no names.
  void RegisterMembers(uint32_t) override {
    AddMember("i8", i8);
    AddMember("u8", u8);
    AddMember("i16", i16);
    AddMember("u16", u16);
    // A group counts as one member in the stored member count, yet each element has its own name,
    // so the JSON shows "pairA" and "pairB" as two keys.
    AddMemberGroup<int32_t>({{"pairA", &pairA}, {"pairB", &pairB}});
    AddMember("u32", u32);
    AddMember("i64", i64);
    AddMember("d", d);
    AddMember("arr", arr);
    AddString("name", name);
    AddStrings("labels", labels);
  }
  // Content comes after the registered members and strings, so these keys follow "labels" in the
  // JSON. It covers sequences of records, numbers and texts, a fixed array and a nested record.
  void Content(data::ContentVisitor& v, uint32_t) override {
    v.Records("clips", clips);
    v.Numbers("shorts", shorts);
    v.Texts("texts", texts);
    v.Number("fixed", fixed);
    v.Record("one", one);
  }
};

// Picks values that a careless conversion would damage: the limits of the integer widths, negative
// numbers, bytes that have no clean text form, an empty sequence, an empty text and a text with a
// line break.
Everything Filled() {
  Everything e;
  e.i8 = -128;
  e.u8 = 255;
  e.i16 = -2;
  e.u16 = 65535;
  e.pairA = std::numeric_limits<int32_t>::min();
  e.pairB = 7;
  e.u32 = 0xFFFFFFFFu;
  e.i64 = -5;
  e.d = 0.1;
  e.arr = {1, -1, 2};
  e.name = "\x83\x65\x83\x58\x83\x67";       // a Shift-JIS word
  e.labels = {"\xff\x80 bad", "\xed\x40"};   // bytes that are not, or not uniquely, CP932
  e.clips.resize(2);
  e.clips[1].name = "run";
  // An empty sequence inside a nested record has to survive as an empty list, not vanish or fall
  // back to a default.
  e.clips[1].frames.clear();
  e.shorts = {-1, 300};
  e.texts = {"", "a\r\nb"};
  e.fixed = {9, 8};
  e.one.speed = 4;
  return e;
}

// The record goes from memory to bytes, to a loaded record, to JSON text and back to bytes.
// Comparing the two byte strings covers the fields without listing them.
TEST(Q4data, DumpThenBuildGivesTheSameBytes) {
  // JSON has no literal for NaN or infinity, so these values need a form of their own in the
  // document. Negative zero equals 0.0 in a comparison of numbers, so a lost sign shows up only in
  // the bytes.
  for (double d : {0.1, -0.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(d);
    Everything e = Filled();
    e.d = d;
    const std::string bytes = data::SaveDataToBytes(e);
    // The JSON is made from a record that was read from bytes, as with a real file, and not from
    // the values assigned in memory.
    Everything loaded;
    ASSERT_TRUE(data::LoadDataFromBytes(loaded, bytes).ok());
    const Json json = Json::parse(RecordToJson(loaded).dump());  // through text, as the tool goes
    // Building starts from a fresh record, so a field that the JSON failed to carry would keep its
    // default and change the bytes.
    Everything built;
    std::string error;
    ASSERT_TRUE(RecordFromJson(json, built, error)) << error;
    EXPECT_EQ(data::SaveDataToBytes(built), bytes);
  }
}

TEST(Q4data, JsonUsesTheDeclaredNames) {
  Everything e = Filled();
  const Json j = RecordToJson(e);
  EXPECT_EQ(j["i8"], -128);
  // 0xFFFFFFFF has to appear as 4294967295; passing through a signed 32-bit number would give -1.
  EXPECT_EQ(j["u32"], 4294967295u);
  EXPECT_EQ(j["pairB"], 7);
  EXPECT_EQ(j["arr"], Json::parse("[1,-1,2]"));
  // The record holds Shift-JIS bytes, while the JSON text is UTF-8.
  EXPECT_EQ(j["name"], "テスト");
  // Text that cannot be converted becomes an object with the raw bytes in hex: ff 80, then 20 62
  // 61 64 for " bad". The entire string is written this way, including its readable part.
  EXPECT_EQ(j["labels"][0], Json::parse(R"({"cp932":"ff8020626164"})"));  // not CP932
  // These bytes do decode to a character, but that character has a second code, so converting it
  // back could pick other bytes. The hex form keeps the original pair.
  EXPECT_EQ(j["labels"][1], Json::parse(R"({"cp932":"ed40"})"));          // a duplicate code
  EXPECT_EQ(j["clips"][1]["name"], "run");
  EXPECT_EQ(j["one"]["speed"], 4);
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  // The keys come in declaration order, not sorted: members first, then strings, then content. A
  // JSON type that sorts its keys would fail here.
  EXPECT_EQ(keys, (std::vector<std::string>{"i8", "u8", "i16", "u16", "pairA", "pairB", "u32", "i64", "d", "arr",
                                            "name", "labels", "clips", "shorts", "texts", "fixed", "one"}));
}

TEST(Q4data, BuildRefusesWhatDoesNotFit) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The messages begin with the path of the offending field, with list positions counted from 0,
  // as in "clips[0].bogus". The range cases sit one step outside: 128 is one above the int8_t
  // maximum, and 4294967296 is one above the uint32_t maximum. An unknown key is refused, so a
  // misspelt name cannot silently leave a default in place.
  const Case cases[] = {
      {R"({"i8": 128})", "i8: out of range"},
      {R"({"u8": -1})", "u8: out of range"},
      {R"({"u32": 4294967296})", "u32: out of range"},
      {R"({"i16": 1.5})", "i16: not an integer"},
      {R"({"arr": [1, 2]})", "arr: an array of 3 numbers is expected"},
      {R"({"labels": ["x"]})", "labels: an array of 2 texts is expected"},
      {R"({"name": 5})", "name: not a text"},
      {R"({"nmae": "x"})", "nmae: unknown field"},
      {R"({"clips": [{"speed": 1, "bogus": 2}]})", "clips[0].bogus: unknown field"},
      {R"({"one": {"frames": [{"cell": "x"}]}})", "one.frames[0].cell: not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Everything e;
    std::string error;
    EXPECT_FALSE(RecordFromJson(Json::parse(c.json), e, error));
    EXPECT_EQ(error, c.error);
  }
}

// A hand-written source may leave fields out. The clip keeps its speed of 10, and a frame created
// for the list starts from a default frame, so its loopStart is 1 although the JSON gives only the
// cell.
TEST(Q4data, MissingFieldsKeepTheirDefaults) {
  Clip clip;
  std::string error;
  ASSERT_TRUE(RecordFromJson(Json::parse(R"({"frames": [{"cell": 3}]})"), clip, error)) << error;
  EXPECT_EQ(clip.speed, 10);
  ASSERT_EQ(clip.frames.size(), 1u);
  EXPECT_EQ(clip.frames[0].cell, 3);
  EXPECT_EQ(clip.frames[0].loopStart, 1);
}

TEST(Q4data, BootFileThroughTheRegistry) {
  // The upper-case spelling checks that the lookup ignores letter case.
  const FileType* type = FindFileTypeForFile("BOOT.DAT");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Name(), "Boot");
  data::BootSettings boot;
  boot.driverChoice = 0;
  const std::string bytes = data::SaveDataToBytes(boot);
  Json document;
  data::LoadResult result;
  ASSERT_TRUE(DumpBytes(*type, bytes, document, result));
  // The document carries the type name and the data version beside the fields, which lets the
  // build work without being told the file name.
  EXPECT_EQ(document.dump(), R"({"type":"Boot","version":808,"data":{"driverChoice":0,"skipDialog":0}})");
  std::string built, error;
  // BuildBytes receives no file type; it finds the type through the "type" entry of the document.
  ASSERT_TRUE(BuildBytes(document, built, error)) << error;
  EXPECT_EQ(built, bytes);
  EXPECT_FALSE(BuildBytes(Json::parse(R"({"type":"Nope","data":{}})"), built, error));
  EXPECT_EQ(error, "unknown type \"Nope\"");
}

TEST(Q4data, CheckPrintsThePlayersMessage) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of one another's folder.
  const fs::path dir = fs::temp_directory_path() / ("q4data_check_" + std::to_string(::getpid()));
  fs::create_directories(dir / "user_data");
  struct Case {
    std::string bytes;
    int exitCode;
    const char* output;
  };
  // The first file is valid: version 808, two members and no strings. The second is refused on its
  // version alone. The third claims three members where two are declared, and the reported offset
  // 4 is the member count right behind the four version bytes. A problem gives exit code 1, and
  // the expected output is UTF-8.
  const Case cases[] = {
      {Le32(808) + Le32(2) + Le32(1) + Le32(1) + Le32(0), 0, "1 files checked, 0 with problems\n"},
      {Le32(809) + Le32(0) + Le32(0), 1,
       "user_data\\Boot.dat の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。\n"
       "  (data version 809 is newer than 808)\n1 files checked, 1 with problems\n"},
      {Le32(808) + Le32(3), 1,
       "user_data\\Boot.dat の読み込みに失敗しました！\n  (more members than the version declares at offset 4 "
       "(member count))\n1 files checked, 1 with problems\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    // Each case overwrites the same file, so the summary counts one file every time.
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "user_data" / "Boot.dat", c.bytes));
    std::ostringstream out;
    EXPECT_EQ(RunCheck(dir, out), c.exitCode);
    EXPECT_EQ(out.str(), c.output);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace q4data
