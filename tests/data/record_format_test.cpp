// The byte layout of records: the generic part, versions, headers, texts,
// sequences and the migrations hooks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/record.h"
#include "data/record_io.h"

namespace data {
namespace {

// Takes numbers instead of a literal so that zero bytes and values above 127 can be written
// plainly; 0xFE becomes one char with that bit pattern.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Copies the number in the byte order of the host, so the expected bytes are little-endian only on
// a little-endian machine.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

// An int32 and an int16 member, one text.
struct Small : DataRecord {
  int32_t a = 0;
  int16_t b = 0;
  std::string text;
  // Members are stored in this order without names or padding: four bytes for the first, two for
  // the second. The string goes into a separate table behind them.
  void RegisterMembers(uint32_t) override {
    AddMember("a", a);
    AddMember("b", b);
    AddString("text", text);
  }
};

// Two members, 5 in four bytes, -2 as FE FF, one string, then its length 4, which counts the
// closing NUL, and "abc" with that NUL. That makes 4 + 4 + 2 + 4 + 4 + 4 = 22 bytes. No version
// number stands in front, because Write stores the record alone.
const std::string kSmallBytes = Bytes({2, 0, 0, 0, 5, 0, 0, 0, 0xFE, 0xFF, 1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0});

TEST(RecordFormat, SmallRecordWritesTheDocumentedBytes) {
  Small r;
  r.a = 5;
  r.b = -2;
  r.text = "abc";
  Writer out;
  r.Write(out);
  EXPECT_EQ(out.bytes(), kSmallBytes);
  EXPECT_EQ(out.bytes().size(), 22u);
}

TEST(RecordFormat, SmallRecordReadsTheDocumentedBytes) {
  Small r;
  // The bytes hold no version, so the reader has to be told which one they follow.
  Reader in(kSmallBytes, nDataVersion);
  r.Read(in);
  ASSERT_TRUE(in.ok());
  // Reaching the end proves that the read used up the whole record and stopped exactly behind the
  // string.
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(r.a, 5);
  EXPECT_EQ(r.b, -2);
  EXPECT_EQ(r.text, "abc");
}

// A record with a field stored from 166, a pair whose second element is
// stored from 700, a field dropped at 300 and a fixed array.
struct Versioned : DataRecord {
  int32_t first = 0;
  int32_t from166 = 77;  // default that older files keep
  // Files before 700 store only the first element, so the second keeps its 9.
  int32_t pairA = 0, pairB = 9;
  std::array<int8_t, 3> flags{};
  int32_t last = 0;
  std::string name;
  // The version decides which members exist, and the calls must stay in stored order. Moving a
  // line would make files of some version read values into the wrong fields.
  void RegisterMembers(uint32_t version) override {
    AddMember("first", first);
    if (version >= 166) AddMember("from166", from166);
    // A dropped member still takes its four bytes and counts as one member, but its value reaches
    // no field. Without this line, older files would be read four bytes out of place from here on.
    if (version < 300) AddDropped(4);
    // The group counts as one member, so the step to 700 adds four bytes but leaves the member
    // count at 5.
    if (version >= 700) AddMemberGroup<int32_t>({{"pairA", &pairA}, {"pairB", &pairB}});
    else AddMember("pairA", pairA);
    AddMember("flags", flags);
    AddMember("last", last);
    AddString("name", name);
  }
};

// The cases sit on both sides of the layout changes at 166 and 700. The dropped value is stored as
// -1, so it would show up at once if it landed in a neighbouring field.
TEST(RecordFormat, OlderVersionsUseTheirOwnLayout) {
  struct Case {
    uint32_t version;
    std::string members;  // after the member count
    int32_t memberCount;
    int32_t from166, pairB;
  };
  // The three flag bytes are followed directly by the next number, with no padding to a multiple
  // of four.
  const std::string tail = Bytes({1, 2, 3}) + Le32(44);
  const Case cases[] = {
      // 165: no from166, a dropped int32, a single pair element.
      {165, Le32(1) + Le32(-1) + Le32(3) + tail, 5, 77, 9},
      {166, Le32(1) + Le32(66) + Le32(-1) + Le32(3) + tail, 6, 66, 9},
      {699, Le32(1) + Le32(66) + Le32(3) + tail, 5, 66, 9},
      {700, Le32(1) + Le32(66) + Le32(3) + Le32(4) + tail, 5, 66, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The string table follows the members in the same form for these versions: one string of
    // length 3, which is "xy" and its NUL.
    const std::string bytes = Le32(c.memberCount) + c.members + Le32(1) + Le32(3) + "xy" + Bytes({0});
    Versioned r;
    Reader in(bytes, c.version);
    r.Read(in);
    ASSERT_TRUE(in.ok()) << LoadStatusName(in.status());
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.from166, c.from166);
    EXPECT_EQ(r.pairA, 3);
    EXPECT_EQ(r.pairB, c.pairB);
    EXPECT_EQ(r.flags, (std::array<int8_t, 3>{1, 2, 3}));
    EXPECT_EQ(r.last, 44);
    EXPECT_EQ(r.name, "xy");
    // Back at the current layout after the read.
    EXPECT_EQ(r.Members().size(), 5u);
  }
}

// Writing uses the current layout, so the member stored from 166 and both pair elements must come
// back.
TEST(RecordFormat, CurrentVersionRoundTrips) {
  Versioned r;
  r.first = -5;
  r.from166 = 1 << 30;
  r.pairA = 7;
  r.pairB = -8;
  r.flags = {-1, 0, 127};
  r.last = 3;
  r.name = "\x83\x65\x83\x58\x83\x67";  // Shift-JIS text
  Writer out;
  r.Write(out);
  Versioned back;
  Reader in(out.bytes(), nDataVersion);
  back.Read(in);
  ASSERT_TRUE(in.ok());
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(back.first, r.first);
  EXPECT_EQ(back.from166, r.from166);
  EXPECT_EQ(back.pairA, r.pairA);
  EXPECT_EQ(back.pairB, r.pairB);
  EXPECT_EQ(back.flags, r.flags);
  EXPECT_EQ(back.last, r.last);
  EXPECT_EQ(back.name, r.name);
}

TEST(RecordFormat, HeaderVersions) {
  struct Case {
    uint32_t version;
    LoadStatus status;
    bool newer;
  };
  // The current version is 808, and 809 is the first one refused. Taken as a signed number,
  // 0x80000000 would be negative and pass for an old file.
  const Case cases[] = {
      {0, LoadStatus::Ok, false},
      {807, LoadStatus::Ok, false},
      {808, LoadStatus::Ok, false},
      {809, LoadStatus::Newer, true},
      {0x80000000u, LoadStatus::Newer, true},  // unsigned comparison
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Set to the opposite of the expected value, so the check below passes only if the load really
    // writes the flag.
    bNewerFile = !c.newer;
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &c.version, 4);
    bytes += kSmallBytes;
    Small r;
    // A marker: it stays 42 when the file is refused and becomes 5 when the record is read.
    r.a = 42;
    const LoadResult result = LoadDataFromBytes(r, bytes);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(bNewerFile.load(), c.newer);
    // The version is recorded for a refused file too, so a message can name it.
    EXPECT_EQ(nFileVersion.load(), c.version);
    EXPECT_EQ(r.a, c.newer ? 42 : 5);  // a newer file is never partly read
  }
}

// Both messages start with the path and the same Shift-JIS sentence. The message for a newer file
// then adds its explanation on a further line.
TEST(RecordFormat, NewerFileMessageNamesTheVersion) {
  const std::string plain = LoadFailureMessage("data\\x.dat", LoadStatus::Truncated);
  const std::string newer = LoadFailureMessage("data\\x.dat", LoadStatus::Newer);
  EXPECT_EQ(plain, "data\\x.dat" + std::string("\x20\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x49"));
  EXPECT_EQ(newer.substr(0, plain.size()), plain);
  EXPECT_NE(newer.find("\n"), std::string::npos);
}

TEST(RecordFormat, TextsInStoredForm) {
  struct Case {
    std::string stored;  // length and bytes
    std::string text;
  };
  // The stored length counts the closing NUL, so an empty text has length 1. In the last case the
  // text stops at the first NUL, but all five stored bytes must still be consumed or the next item
  // would be read from the wrong place.
  const Case cases[] = {
      {Le32(1), ""},
      {Le32(4) + "abc" + Bytes({0}), "abc"},
      {Le32(5) + "a\r\nb" + Bytes({0}), "a\nb"},     // CR LF held as LF
      {Le32(5) + "ab" + Bytes({0, 'z', 0}), "ab"},  // up to the first NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Small r;
    // An old value shows that a stored empty text replaces what was there.
    r.text = "old";
    // The record stores zero members although two are registered. That is accepted, and the string
    // table follows directly.
    const std::string bytes = Le32(0) + Le32(1) + c.stored;
    Reader in(bytes, nDataVersion);
    r.Read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(RecordFormat, CarriageReturnsLeaveEveryTableString) {
  // Only the first string is stored; the second, set by the caller, is cleaned too.
  struct Two : DataRecord {
    std::array<std::string, 2> t;
    void RegisterMembers(uint32_t) override { AddStrings("t", t); }
  } r;
  r.t[1] = "x\r\ny";
  // No members and one string of length 3: CR, LF and NUL. The table has two entries, so the
  // second is not touched by the stored data itself.
  const std::string bytes = Le32(0) + Le32(1) + Le32(3) + "\r\n" + Bytes({0});
  Reader in(bytes, nDataVersion);
  r.Read(in);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(r.t[0], "\n");
  EXPECT_EQ(r.t[1], "x\ny");
}

TEST(RecordFormat, EmptyStringTableWritesCountZero) {
  struct NoText : DataRecord {
    int8_t v = 3;
    void RegisterMembers(uint32_t) override { AddMember("v", v); }
  } r;
  Writer out;
  r.Write(out);
  // The string count is written even when no strings are registered, because the reader expects it
  // behind the members.
  EXPECT_EQ(out.bytes(), Le32(1) + Bytes({3}) + Le32(0));
}

TEST(RecordFormat, LongTextsAreCutOnACharacterBoundary) {
  Small r;
  // The character takes bytes 5119 and 5120. A plain cut between them would leave the lead byte
  // 0x82 alone at the end, so the character is dropped whole and 5118 bytes remain.
  r.text = std::string(5118, 'a') + "\x82\xa0";  // the double-byte character would end at 5120
  Writer out;
  r.Write(out);
  Small back;
  Reader in(out.bytes(), nDataVersion);
  back.Read(in);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(back.text, std::string(5118, 'a'));
}

}  // namespace
}  // namespace data
