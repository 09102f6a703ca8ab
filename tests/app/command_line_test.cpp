/*
 * Checks the command line parser and two things decided from its result: whether a frame's picture
 * is needed, and how the random numbers are seeded. Most of the tests are tables of argument lists
 * run through ParseCommandLine, with a trace naming the row that failed. No window or game is
 * started; the clock is a manual one set by the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "app/run_seed.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

using app::ParseCommandLine;

// Values are given both as a separate argument and after "=", and the one argument without dashes
// is taken as the stage file.
TEST(CommandLine, ReadsOptionsAndTheDirectFile) {
  auto r = ParseCommandLine({"--game", "g", "--headless", "--frames=30", "--unpaced", "--seed", "7", "stage.stg4"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.gameDir, "g");
  EXPECT_TRUE(r.line.headless);
  EXPECT_EQ(r.line.frames, 30);
  EXPECT_TRUE(r.line.unpaced);
  ASSERT_TRUE(r.line.seed.has_value());
  EXPECT_EQ(*r.line.seed, 7u);
  EXPECT_EQ(r.line.directFile, "stage.stg4");
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // Each row breaks one rule: an unknown option, a missing value, a value that is no number or out
  // of range, an unknown word, a second stage file, or a value for a plain switch. 4294967296 is
  // 2^32, one more than 32 bits hold.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--scale", "0"},
      {"--scale", "17"},
      {"--answer", "maybe"},
      {"--scaling", "blurry"},
      {"--seed", "4294967296"},
      {"a.stg4", "b.stg4"},
      {"--headless=1"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

// A window shows every frame; a headless run only writes the screenshot's
// frame, so that one must be composed and no other need be.
TEST(CommandLine, OnlyTheScreenshotFrameOfAHeadlessRunIsSeen) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    long long frame;
    bool seen;
  };
  // Without --screenshot-at, the shot is of the last frame, which --frames sets: 50 is seen and 49
  // is not. With neither option there is no last frame to name, so frame 1 is not seen.
  const std::vector<Row> rows = {
      {"window", {"--frames", "50"}, 7, true},
      {"window with a screenshot", {"--frames", "50", "--screenshot", "s.png", "--screenshot-at", "20"}, 7, true},
      {"headless", {"--headless", "--frames", "50"}, 50, false},
      {"headless, shot at 20: frame 20", {"--headless", "--screenshot", "s.png", "--screenshot-at", "20"}, 20, true},
      {"headless, shot at 20: frame 19", {"--headless", "--screenshot", "s.png", "--screenshot-at", "20"}, 19, false},
      {"headless, shot at 20: frame 21", {"--headless", "--screenshot", "s.png", "--screenshot-at", "20"}, 21, false},
      {"headless, shot of the last: frame 50", {"--headless", "--frames", "50", "--screenshot", "s.png"}, 50, true},
      {"headless, shot of the last: frame 49", {"--headless", "--frames", "50", "--screenshot", "s.png"}, 49, false},
      {"headless, shot without a frame", {"--headless", "--screenshot", "s.png"}, 1, false},
      {"headless, frame without a shot", {"--headless", "--screenshot-at", "3"}, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto r = ParseCommandLine(row.args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(app::FrameSeen(r.line, row.frame), row.seen);
  }
}

// --seed decides the generator's first values, whatever the clock says.
TEST(CommandLine, SeedDecidesTheFirstRandomNumbers) {
  struct Case {
    std::vector<std::string> args;
    uint32_t clockMs;
    std::vector<int> first;
  };
  // The first two rows share a seed but not a clock and must agree. The row without a seed runs
  // last, so it also shows that the seed before it does not linger.
  const Case cases[] = {
      {{"--seed", "1234"}, 999, {4068, 213, 12761}},
      {{"--seed", "1234"}, 5000, {4068, 213, 12761}},
      {{}, 999, {3300, 30241, 8985}},  // no seed: the clock at start-up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no --seed" : c.args[1] + " at " + std::to_string(c.clockMs));
    auto r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.ok) << r.error;
    platform::ManualClock clock(c.clockMs);
    app::SeedRandomNumbers(r.line, clock);
    std::vector<int> first;
    for (int i = 0; i < 3; ++i) first.push_back(platform::NextRandom());
    EXPECT_EQ(first, c.first);
  }
  // NextRandom draws on state shared by the whole test program, so a seed left fixed here could
  // reach tests that run later.
  platform::FixSeed(std::nullopt);
}

}  // namespace
