#include <gtest/gtest.h>

#include "app/command_line.h"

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

}  // namespace
