#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/parse_decimal.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

TEST(ParseDecimal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"16", 16},      {"  \t-8z", -8},        {"+2", 2},   {"", 0},
      {"x12", 0},      {"- 3", 0},             {"007", 7},  {"2147483647", INT_MAX},
      {"2147483648", INT_MIN},  // wraps at 32 bits
      {"4294967297", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::ParseDecimal(c.text), c.value);
  }
}

TEST(Random, FollowsTheGameSequencePerThread) {
  platform::SeedRandom(1);
  // x = x * 214013 + 2531011 from 1: 2745024, 1210316419, ...
  EXPECT_EQ(platform::NextRandom(), 41);
  EXPECT_EQ(platform::NextRandom(), 18467);
  EXPECT_EQ(platform::NextRandom(), 6334);
  platform::SeedRandom(1);
  EXPECT_EQ(platform::RandomBetween(1, 6), 1 + 41 % 6);
  EXPECT_EQ(platform::RandomBetween(5, 5), 5);
  EXPECT_EQ(platform::RandomBetween(5, 4), 5);  // an empty range gives its start
}

// A seed fixed for the run wins over the clock, on every thread that seeds
// itself from the clock; without one the clock reading is the seed.
TEST(Random, AFixedSeedReplacesTheClockOnEveryThread) {
  struct Case {
    const char* name;
    std::optional<uint32_t> fixed;
    uint32_t clockMs;
    int first[3];
  };
  const Case cases[] = {
      {"fixed 1234", 1234u, 999u, {4068, 213, 12761}},
      {"fixed at the top of the range", 0xFFFFFFFFu, 999u, {35, 29739, 3374}},
      {"no fixed seed: the clock", std::nullopt, 999u, {3300, 30241, 8985}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FixSeed(c.fixed);
    EXPECT_EQ(platform::FixedSeed(), c.fixed);
    int onThisThread[3] = {}, onAnother[3] = {};
    platform::SeedRandomFromClock(c.clockMs);
    for (int& v : onThisThread) v = platform::NextRandom();
    std::thread([&] {
      platform::SeedRandomFromClock(c.clockMs + 1);
      for (int& v : onAnother) v = platform::NextRandom();
    }).join();
    EXPECT_EQ(std::vector<int>(onThisThread, onThisThread + 3), std::vector<int>(c.first, c.first + 3));
    if (c.fixed)
      EXPECT_EQ(std::vector<int>(onAnother, onAnother + 3), std::vector<int>(c.first, c.first + 3));
    else
      EXPECT_NE(std::vector<int>(onAnother, onAnother + 3), std::vector<int>(c.first, c.first + 3));
  }
  platform::FixSeed(std::nullopt);
}

TEST(Random, RangesAsWideAsIntStayInsideThem) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {
      {INT32_MIN, INT32_MAX}, {INT32_MIN, 0}, {-1, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " .. " << c.b);
    platform::SeedRandom(1);
    const int first = platform::RandomBetween(c.a, c.b);
    if (c.b < c.a) {
      EXPECT_EQ(first, c.a);
    } else {
      // Wider than 32768: the value is the start plus the generator's number.
      EXPECT_EQ(int64_t{first}, c.a == c.b ? int64_t{c.a} : int64_t{c.a} + 41);
    }
  }
}

TEST(Text, ShiftJisRoundTripsAndKeepsInvalidBytes) {
  EXPECT_EQ(platform::Sjis("エラー"), "\x83\x47\x83\x89\x81\x5b");
  EXPECT_EQ(platform::Sjis("data\\System.dat"), "data\\System.dat");  // 0x5C stays a backslash
  EXPECT_EQ(platform::Cp932ToUtf8("\x83\x47\x83\x89\x81\x5b"), "エラー");
  EXPECT_EQ(platform::Sjis("～"), "\x81\x60");  // the wave dash of code page 932
  const std::string broken = "ok\x81\xFF\xA0\x82";  // a bad pair, a lone lead byte at the end
  std::string utf8 = platform::Cp932ToUtf8(broken);
  EXPECT_EQ(platform::Utf8ToCp932(utf8), broken);
  EXPECT_EQ(platform::Cp932ToUtf8ForDisplay("\x82").find("\xEF\xBF\xBD"), 0u);  // U+FFFD
  // Half-width katakana are single bytes.
  EXPECT_EQ(platform::Sjis("ｺﾞ"), "\xBA\xDE");
}

}  // namespace
