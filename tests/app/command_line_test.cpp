#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "app/run_seed.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

using app::ParseCommandLine;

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

// --seed decides the generator's first values, whatever the clock says.
TEST(CommandLine, SeedDecidesTheFirstRandomNumbers) {
  struct Case {
    std::vector<std::string> args;
    uint32_t clockMs;
    std::vector<int> first;
  };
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
  platform::FixSeed(std::nullopt);
}

}  // namespace
