// The animation step player, a character's base animations, the lead-ins of
// command animations and the choice of the cell to draw.

#include <gtest/gtest.h>

#include "play/flow/flow_animes.h"
#include "play/flow_fixture.h"

namespace play {
namespace {

AnimeLists Lists(std::vector<data::AnimeSteps> lists) {
  return std::make_shared<const std::vector<data::AnimeSteps>>(std::move(lists));
}

std::vector<int32_t> Advance(AnimePlayer& p, int frames) {
  std::vector<int32_t> cells;
  for (int i = 0; i < frames; ++i) cells.push_back(p.Advance());
  return cells;
}

TEST(AnimePlayer, StepsRestartsSwitchesHoldsAndEnds) {
  AnimeLists lists = Lists({
      {{5, 2, false}, {6, 1, false}, {data::kRestartCell, 0, false}},
      {{7, 1, false}, {data::kSwitchCell, 0, false}},
      {{8, 2, false}, {data::kEndCell, 0, false}},
      {{9, 1, false}, {3, 1, false}, {data::kHoldCell, 0, false}},
  });
  AnimePlayer p(lists);
  p.Play(0, true);
  EXPECT_EQ(p.CurrentCell(), 5);
  EXPECT_EQ(Advance(p, 6), (std::vector<int32_t>{5, 6, 5, 5, 6, 5}));
  p.Play(1, true);
  EXPECT_EQ(Advance(p, 2), (std::vector<int32_t>{5, 5}));  // switched to list 0
  EXPECT_EQ(p.list(), 0);
  p.Play(2, true);
  EXPECT_EQ(Advance(p, 3), (std::vector<int32_t>{8, data::kEndCell, data::kEndCell}));
  p.Play(3, true);
  EXPECT_EQ(Advance(p, 4), (std::vector<int32_t>{3, 3, 3, 3}));
}

TEST(AnimePlayer, AStepInItsLoopRefusesAnUnforcedPlay) {
  AnimeLists lists = Lists({
      {{1, 3, true}, {data::kRestartCell, 0, true}},
      {{2, 3, false}, {data::kRestartCell, 0, false}},
  });
  AnimePlayer p(lists);
  p.Play(0, true);
  EXPECT_FALSE(p.Play(1, false));
  EXPECT_EQ(p.CurrentCell(), 1);
  EXPECT_TRUE(p.Play(1, true));
  EXPECT_FALSE(p.PlayIfDifferent(1, true));
  p.Advance();
  EXPECT_FALSE(p.PlayIfDifferent(1, true));  // still on its second frame
  EXPECT_TRUE(p.Play(0, false));
}

TEST(AnimePlayer, BaseListsRepeatEveryAnimationOfTheSet) {
  data::AnimeSetData set;
  set.animes.resize(2);
  set.animes[0].frames.resize(2);
  set.animes[0].frames[0].cell = 4;
  set.animes[0].frames[0].time = 1;
  set.animes[0].frames[1].cell = 5;
  set.animes[0].frames[1].time = 2;
  AnimeLists lists = BuildBaseLists(set);
  ASSERT_EQ(lists->size(), 2u);
  EXPECT_EQ((*lists)[0], (data::AnimeSteps{{4, 6, true}, {5, 12, true}, {data::kRestartCell, 0, true}}));
}

TEST(CommandAnimations, ALeadInStartsSoThatItEndsWhenItsCommandStarts) {
  std::vector<data::AnimeData> animes(2);
  animes[1].frames.resize(3);
  animes[1].frames[0].cell = 10;
  animes[1].frames[0].time = 1;  // 6 frames
  animes[1].frames[0].loopStart = 0;
  animes[1].frames[1].cell = 11;
  animes[1].frames[1].time = 1;
  animes[1].frames[1].loopStart = 0;
  animes[1].frames[2].cell = 12;
  animes[1].frames[2].time = 1;
  animes[1].frames[2].loopStart = 1;
  struct Row {
    const char* name;
    int level;
    int16_t waitBefore;  // tenths
    int32_t start;
    int32_t skip;
  };
  for (const Row& row : {Row{"time enough", 1, 3, 6, 0}, Row{"time enough at S = 2", 2, 3, 12, 0},
                         Row{"too little time", 1, 1, 0, 6}, Row{"none", 2, 0, 0, 12}}) {
    SCOPED_TRACE(row.name);
    FlowResources resources;
    resources.animes = &animes;
    resources.animeLists = std::make_shared<const std::vector<data::AnimeSteps>>(data::BuildAnimeSteps(animes));
    test::FlowWorld fw({"....", "####"}, row.level, 0.4, resources);
    Character& c = fw.Add(0, 0);
    flow::cFlowCmd shown = test::Cmd(flow::kCmdWait, 2);
    shown.anime = 1;
    fw.Install(c, {test::Flow({test::Cmd(flow::kCmdWait, row.waitBefore), test::Cmd(flow::kCmdWait, 5, 1), shown})});
    const FlowState& r = *c.flows.states[0];
    ASSERT_EQ(r.leadIns.size(), 1u);
    EXPECT_EQ(r.leadIns[0].startSubStep, row.start);
    EXPECT_EQ(r.leadIns[0].skipFrames, std::min(row.skip, 12));
  }
}

}  // namespace
}  // namespace play
