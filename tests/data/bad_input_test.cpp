// Damaged files: every failure is reported with its status, nothing is read
// outside the bytes, and fields past the failure keep their values.
#include <gtest/gtest.h>

#include "data/record_io.h"
#include "test_records.h"

namespace data {
namespace {

using testing::Bytes;
using testing::Clip;
using testing::Le32;

std::string Header(uint32_t v = nDataVersion) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

// A whole Clip file at 808: speed 7, name "ab", one frame, two flags.
const std::string kGood = Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(3) + "ab" + Bytes({0}) + Le32(1) +
                          Le32(3) + Le32(1) + Le32(2) + Le32(3) + Le32(0) + Le32(2) + Bytes({1, 1});

TEST(BadInput, EachDamageIsReported) {
  struct Case {
    const char* what;
    std::string bytes;
    LoadStatus status;
    int16_t speed;  // what the record holds afterwards
  };
  const Case cases[] = {
      {"whole file", kGood, LoadStatus::Ok, 7},
      {"empty file", "", LoadStatus::Truncated, 10},
      {"header cut", Header().substr(0, 3), LoadStatus::Truncated, 10},
      {"header only", Header(), LoadStatus::Truncated, 10},
      {"member cut", Header() + Le32(1) + Bytes({7}), LoadStatus::Truncated, 10},
      {"no string count", Header() + Le32(1) + Bytes({7, 0}), LoadStatus::Truncated, 7},
      {"text cut", Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(3) + "a", LoadStatus::Truncated, 7},
      {"every cut of the whole file", "", LoadStatus::Truncated, 0},  // expanded below
      {"negative member count", Header() + Le32(-1), LoadStatus::NegativeCount, 10},
      {"surplus members", Header() + Le32(2) + Bytes({7, 0, 8, 0}), LoadStatus::SurplusMembers, 10},
      {"negative string count", Header() + Le32(1) + Bytes({7, 0}) + Le32(-5), LoadStatus::NegativeCount, 7},
      {"surplus strings", Header() + Le32(1) + Bytes({7, 0}) + Le32(2) + Le32(1) + Le32(1),
       LoadStatus::SurplusStrings, 7},
      {"string length 0", Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(0), LoadStatus::BadStringLength, 7},
      {"string length -3", Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(-3), LoadStatus::BadStringLength, 7},
      {"huge string length", Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(0x7FFFFFFF), LoadStatus::Truncated,
       7},
      {"negative record count", Header() + Le32(1) + Bytes({7, 0}) + Le32(0) + Le32(-1), LoadStatus::NegativeCount, 7},
      {"huge record count", Header() + Le32(1) + Bytes({7, 0}) + Le32(0) + Le32(0x10000000), LoadStatus::CountTooLarge,
       7},
      {"huge number count", Header() + Le32(1) + Bytes({7, 0}) + Le32(0) + Le32(0) + Le32(0x7FFFFFFF),
       LoadStatus::CountTooLarge, 7},
      {"surplus members in an element", Header() + Le32(0) + Le32(0) + Le32(1) + Le32(4) + Le32(0) + Le32(0) +
       Le32(0) + Le32(0) + Le32(0), LoadStatus::SurplusMembers, 10},
      {"newer file", Header(809) + kGood.substr(4), LoadStatus::Newer, 10},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "every cut of the whole file") {
      // Any proper prefix of a good file fails: it ends early, or a stored
      // count asks for more than the rest holds.
      for (size_t n = 0; n < kGood.size(); ++n) {
        SCOPED_TRACE(n);
        Clip clip;
        const LoadStatus status = LoadDataFromBytes(clip, kGood.substr(0, n)).status;
        EXPECT_TRUE(status == LoadStatus::Truncated || status == LoadStatus::CountTooLarge) << LoadStatusName(status);
      }
      continue;
    }
    SCOPED_TRACE(c.what);
    Clip clip;
    const LoadResult result = LoadDataFromBytes(clip, c.bytes);
    EXPECT_EQ(result.status, c.status) << DescribeLoadResult(result);
    EXPECT_EQ(clip.speed, c.speed);
    EXPECT_LE(clip.frames.size(), 1u);
  }
}

TEST(BadInput, DescriptionNamesOffsetAndItem) {
  Clip clip;
  const LoadResult result = LoadDataFromBytes(clip, Header() + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(0));
  EXPECT_EQ(DescribeLoadResult(result), "string length below 1 at offset 14 (string length)");
}

TEST(BadInput, ShortFileKeepsLaterFieldsAndStillMigrates) {
  // Cut inside the frames of a version-150 file: the name was read, flags
  // come from the migration.
  Clip clip;
  const std::string bytes = Header(150) + Le32(1) + Bytes({7, 0}) + Le32(1) + Le32(3) + "ab" + Bytes({0}) + Le32(1) +
                            Le32(3) + Le32(5);
  const LoadResult result = LoadDataFromBytes(clip, bytes);
  EXPECT_EQ(result.status, LoadStatus::Truncated);
  EXPECT_EQ(clip.name, "ab");
  ASSERT_EQ(clip.frames.size(), 1u);
  EXPECT_EQ(clip.frames[0].cell, 5);
  EXPECT_EQ(clip.frames[0].loopStart, 1);
  EXPECT_EQ(clip.flags, (std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace data
