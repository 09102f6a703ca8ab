// Sequences of records and numbers, nested content, copies and resets.
#include <gtest/gtest.h>

#include "data/record_io.h"
#include "test_records.h"

namespace data {
namespace {

using testing::Bytes;
using testing::Clip;
using testing::Frame;
using testing::Le32;

// A complete stored frame of 20 bytes: the member count 3, three numbers and an empty string
// table.
std::string FrameBytes(int32_t cell, int32_t time, int32_t loopStart) {
  return Le32(3) + Le32(cell) + Le32(time) + Le32(loopStart) + Le32(0);
}

// A frame record storing only its cell: the others keep what they held.
std::string CellOnly(int32_t cell) { return Le32(1) + Le32(cell) + Le32(0); }

TEST(Sequences, GrowFromTheDefaultElementAndShrink) {
  struct Case {
    size_t before;
    int32_t count;
  };
  // The pairs cover empty to empty, shrinking to nothing, growing and shrinking. With 1 -> 3, the
  // first frame stays and two are added; with 4 -> 2, the last two are dropped.
  const Case cases[] = {{0, 0}, {3, 0}, {1, 3}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " -> " + ::testing::PrintToString(c.count));
    std::vector<Frame> frames(c.before);
    for (Frame& f : frames) f.time = 50;  // kept by elements that stay
    std::string bytes = Le32(c.count);
    // The frames store the cell alone, so their other fields reveal whether an element was kept or
    // newly made.
    for (int32_t i = 0; i < c.count; ++i) bytes += CellOnly(i + 1);
    Reader in(bytes, nDataVersion);
    ReadRecordArray(frames, in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(frames.size(), static_cast<size_t>(c.count));
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].cell, static_cast<int32_t>(i + 1));
      // A kept element still has its 50, since the stored frame does not mention the time; an
      // added one has the default 0.
      EXPECT_EQ(frames[i].time, i < c.before ? 50 : 0);
      EXPECT_EQ(frames[i].loopStart, 1);
    }
  }
}

TEST(Sequences, EmptyFirstStartsEveryElementFromTheDefault) {
  std::vector<Frame> frames(2);
  frames[0].time = 50;
  // The count equals the present size, so without EmptyFirst both elements would stay and the
  // first would keep its time of 50.
  const std::string bytes = Le32(2) + CellOnly(7) + CellOnly(8);
  Reader in(bytes, nDataVersion);
  ReadRecordArray(frames, in, Refill::EmptyFirst);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(frames[0].time, 0);
  EXPECT_EQ(frames[1].cell, 8);
}

TEST(Sequences, PlainNumbers) {
  std::vector<int32_t> ints{9, 9, 9, 9};
  std::vector<uint8_t> bytes8;
  // Two 32-bit numbers and then three single bytes, each list behind its own count. The width of
  // an element comes from the type of the vector.
  const std::string bytes = Le32(2) + Le32(-1) + Le32(5) + Le32(3) + Bytes({1, 0, 255});
  Reader in(bytes, nDataVersion);
  ReadNumberArray(ints, in);
  // Continues where the first list ended, so a wrong width there would spoil this one as well.
  ReadNumberArray(bytes8, in);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(ints, (std::vector<int32_t>{-1, 5}));
  EXPECT_EQ(bytes8, (std::vector<uint8_t>{1, 0, 255}));
  Writer out;
  WriteNumberArray(ints, out);
  WriteNumberArray(bytes8, out);
  EXPECT_EQ(out.bytes(), bytes);
}

TEST(Sequences, ContentFollowsTheGenericPartAndMigrates) {
  Clip clip;
  clip.speed = -3;
  clip.name = "run";
  clip.frames.resize(2);
  clip.frames[1].cell = 4;
  clip.flags = {0, 1};
  Writer out;
  clip.Write(out);
  // One member, -3 as FD FF; one string, "run" with its NUL; then the content: two frames as full
  // records with their own counts, and two flag bytes. The frame that was not changed is stored
  // with its default loopStart of 1.
  const std::string expected = Le32(1) + Bytes({0xFD, 0xFF}) + Le32(1) + Le32(4) + "run" + Bytes({0}) + Le32(2) +
                               FrameBytes(0, 0, 1) + FrameBytes(4, 0, 1) + Le32(2) + Bytes({0, 1});
  EXPECT_EQ(out.bytes(), expected);

  Clip back;
  Reader in(out.bytes(), nDataVersion);
  back.Read(in);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.frames[1].cell, 4);
  EXPECT_EQ(back.flags, clip.flags);

  // A version-199 file stores no flags; the migration sets one.
  const std::string old = Le32(1) + Bytes({1, 0}) + Le32(0) + Le32(0);
  Clip migrated;
  // The old layout ends after the frame count. Passing 199 keeps the reader from looking for the
  // flags.
  Reader oldIn(old, 199);
  migrated.Read(oldIn);
  ASSERT_TRUE(oldIn.ok());
  EXPECT_TRUE(oldIn.at_end());
  EXPECT_TRUE(migrated.frames.empty());
  EXPECT_EQ(migrated.flags, (std::vector<uint8_t>{1}));
}

TEST(Records, CopiesOwnTheirFields) {
  Clip a;
  a.speed = 5;
  a.name = "a";
  Clip b = a;  // copy construction
  b.speed = 6;
  b.name = "b";
  Clip c;
  c = b;  // assignment
  c.speed = 7;
  // Each copy reads and writes its own fields.
  Writer out;
  // Writing goes through the registered fields. If a copy still pointed at the fields of its
  // source, this would store the speed of another clip instead of 7.
  c.Write(out);
  Clip d;
  Reader in(out.bytes(), nDataVersion);
  d.Read(in);
  EXPECT_EQ(a.speed, 5);
  EXPECT_EQ(b.speed, 6);
  EXPECT_EQ(d.speed, 7);
  // The name was not changed after the assignment, so it is the one taken from the second clip.
  EXPECT_EQ(d.name, "b");
}

TEST(Records, ClearAllAndCopyAllTouchRegisteredFieldsOnly) {
  Clip a;
  a.speed = 5;
  a.name = "a";
  a.frames.resize(3);
  a.ClearAll();
  // Clearing sets the number to zero, not to the clip's default speed of 10.
  EXPECT_EQ(a.speed, 0);
  EXPECT_EQ(a.name, "");
  EXPECT_EQ(a.frames.size(), 3u);  // content is not a registered field

  Clip b;
  b.speed = 9;
  b.name = "b";
  EXPECT_TRUE(a.CopyAll(b));
  EXPECT_EQ(a.speed, 9);
  EXPECT_EQ(a.name, "b");
  // The copied clip's own frames are not taken over; the three already here stay.
  EXPECT_EQ(a.frames.size(), 3u);

  Frame other;
  EXPECT_FALSE(a.CopyAll(other));  // a record of another type copies nothing
  EXPECT_EQ(a.speed, 9);
}

}  // namespace
}  // namespace data
