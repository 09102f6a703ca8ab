// The run-time step lists built from the animation and effect databases.
#include <gtest/gtest.h>

#include <limits>

#include "data/anime_steps.h"

namespace data {
namespace {

// Checks how stored frames turn into steps of cell, duration and loop mark, with a closing step
// that either ends the list or restarts it. The position in the database matters as well as the
// frames: list 0 gets no durations and repeats. Anime builds the input from triples and clears the
// default frame first, so an empty triple list really means no frames.
AnimeData Anime(std::initializer_list<std::array<int32_t, 3>> frames) {
  AnimeData anime;
  anime.frames.clear();
  for (const auto& [cell, time, loopStart] : frames) {
    AnimeFrame f;
    f.cell = cell;
    f.time = time;
    f.loopStart = loopStart;
    anime.frames.push_back(f);
  }
  return anime;
}

TEST(DatabaseSteps, Animations) {
  const std::vector<AnimeData> animes = {
      Anime({{5, 3, 0}, {6, 4, 0}}),             // list 0: no durations, always in the loop, repeats
      Anime({{1, 2, 0}, {2, 1, 1}, {3, 5, 0}}),  // the loop starts at the second frame
      Anime({{7, 1, 1}}),
      Anime({}),
  };
  const std::vector<AnimeSteps> steps = BuildAnimeSteps(animes);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0], (AnimeSteps{{5, 0, true}, {6, 0, true}, {kRestartCell, 0, true}}));
  // Times grow sixfold: 2, 1 and 5 become 12, 6 and 30. The third step is in the loop although its
  // own frame has no mark, since the loop runs on from the second.
  EXPECT_EQ(steps[1], (AnimeSteps{{1, 12, false}, {2, 6, true}, {3, 30, true}, {kEndCell, 0, false}}));
  EXPECT_EQ(steps[2], (AnimeSteps{{7, 6, true}, {kEndCell, 0, false}}));
  EXPECT_EQ(steps[3], (AnimeSteps{{kEndCell, 0, false}}));
}

TEST(DatabaseSteps, Effects) {
  std::vector<EffectData> effects(3);
  effects[0].frames = {EffectFrame(), EffectFrame()};
  effects[0].frames[1].cell = 1;
  effects[0].frames[1].time = 9;
  // Same frames at index 1, so the different results below come from the position alone.
  effects[1].frames = effects[0].frames;
  const std::vector<AnimeSteps> steps = BuildEffectSteps(effects);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (AnimeSteps{{0, 0, true}, {1, 0, true}, {kRestartCell, 0, true}}));
  EXPECT_EQ(steps[1], (AnimeSteps{{0, 0, false}, {1, 54, false}, {kEndCell, 0, false}}));
  EXPECT_EQ(steps[2], (AnimeSteps{{kEndCell, 0, false}}));
}

TEST(DatabaseSteps, HugeStoredTimesStayInRange) {
  // Six times this value does not fit in 32 bits, so the result stops at the limit instead of
  // wrapping round.
  EXPECT_EQ(TenthsToFrames(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TenthsToFrames(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TenthsToFrames(-2), -12);
}

}  // namespace
}  // namespace data
