// The animation step player, a character's base animations, the lead-ins of
// command animations and the choice of the cell to draw.

#include <gtest/gtest.h>

#include "play/flow/flow_animes.h"
#include "play/flow_fixture.h"

namespace play {
namespace {

// Packs the lists into a shared pointer to a const vector, so several players in one test can be
// built on the same lists, as the ChosenCell test does. A list's place in the braces is the number
// that Play takes.
AnimeLists Lists(std::vector<data::AnimeSteps> lists) {
  return std::make_shared<const std::vector<data::AnimeSteps>>(std::move(lists));
}

// Collects what each Advance returns, which is the cell shown after that frame has been counted,
// not before it. The cell that Play starts on is therefore missing from the result and has to be
// read with CurrentCell.
std::vector<int32_t> Advance(AnimePlayer& p, int frames) {
  std::vector<int32_t> cells;
  for (int i = 0; i < frames; ++i) cells.push_back(p.Advance());
  return cells;
}

// Covers the four marker cells that can close a list. The markers take no frame of their own: a
// marker is resolved in the same Advance that reaches it.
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
  // Cell 5 lasts two frames and its first is already showing, so the first Advance gives its
  // second frame, the next gives 6, and the third passes the restart marker straight back to 5.
  EXPECT_EQ(Advance(p, 6), (std::vector<int32_t>{5, 6, 5, 5, 6, 5}));
  p.Play(1, true);
  EXPECT_EQ(Advance(p, 2), (std::vector<int32_t>{5, 5}));  // switched to list 0
  EXPECT_EQ(p.list(), 0);
  p.Play(2, true);
  // The end marker itself is returned as the cell, and further calls keep returning it.
  EXPECT_EQ(Advance(p, 3), (std::vector<int32_t>{8, data::kEndCell, data::kEndCell}));
  p.Play(3, true);
  // Hold keeps the last real cell, 3, rather than returning the marker.
  EXPECT_EQ(Advance(p, 4), (std::vector<int32_t>{3, 3, 3, 3}));
}

// The third member of a step is what refuses an unforced Play. List 0 has it set and can only be
// left by force; list 1 has it clear, so the last unforced Play succeeds.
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
  // Force does not matter here: asking for the list that is already playing is refused, so it is
  // not restarted from its first frame.
  EXPECT_FALSE(p.PlayIfDifferent(1, true));
  p.Advance();
  EXPECT_FALSE(p.PlayIfDifferent(1, true));  // still on its second frame
  EXPECT_TRUE(p.Play(0, false));
}

// A frame's time is in tenths of a second and a step's length in frames, six to a tenth, so times
// 1 and 2 become 6 and 12. The second animation has no frames but still gets a list, which keeps
// list numbers equal to animation numbers.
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

// The two frames before the loop form the lead-in, 6 + 6 = 12 frames. With S = 1 and a wait of 3
// tenths the command starts at sub-step 18, so the lead-in starts at 6. After a wait of 1 tenth
// only 6 frames are left, so it starts at once and skips its first 6.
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
    // The play is entered when the flow reaches its start.
    for (int i = 0; i < row.start; ++i) fw.FlowsOnly(c);
    EXPECT_TRUE(c.flows.flowAnimes.empty());
    fw.FlowsOnly(c);
    ASSERT_EQ(c.flows.flowAnimes.size(), 1u);
    // Only the first wait delays the shown command; the 5 tenths of the second do not count.
    const int32_t commandStart = row.waitBefore * 6 * row.level;
    // The countdown is in frames, rounded up from sub-steps. At S = 2 with a wait of 3 tenths it
    // is (36 - 12 + 1) / 2 = 12.
    EXPECT_EQ(c.flows.flowAnimes[0].countdown, (commandStart - row.start + row.level - 1) / row.level);
    EXPECT_EQ(c.flows.flowAnimes[0].serial, r.serial);
  }
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(CommandAnimations, TheCellDrawnIsTheChosenPlaysOrTheBasePlayers) {
  AnimeLists lists = Lists({{{1, 9, false}, {data::kRestartCell, 0, false}},
                            {{2, 9, false}, {data::kRestartCell, 0, false}},
                            {{3, 9, false}, {data::kRestartCell, 0, false}}});
  Character c;
  c.flows.basePlayer = AnimePlayer(lists);
  c.flows.basePlayer.Play(0, true);
  EXPECT_EQ(ChosenCell(c), 1);
  // Plays are appended, so index 0 below is the ordinary play and index 1 the lead-in.
  auto play = [&](int32_t list, bool leadIn, int32_t countdown) {
    FlowAnimePlay p;
    p.player = AnimePlayer(lists);
    p.player.Play(list, true);
    p.leadIn = leadIn;
    p.countdown = countdown;
    c.flows.flowAnimes.push_back(std::move(p));
  };
  play(1, false, 0);
  EXPECT_EQ(ChosenCell(c), 2);  // a play of "アニメの実行"
  play(2, true, 4);
  EXPECT_EQ(ChosenCell(c), 3);  // a lead-in whose command is nearer than forever
  c.flows.flowAnimes[1].paused = true;
  EXPECT_EQ(ChosenCell(c), 2);
  c.flows.flowAnimes[0].paused = true;
  EXPECT_EQ(ChosenCell(c), 1);
  // Advancing counts every play that is not paused down by a frame.
  c.flows.flowAnimes[1].paused = false;
  AdvanceAnimations(c);
  EXPECT_EQ(c.flows.flowAnimes[1].countdown, 3);
  EXPECT_EQ(c.flows.flowAnimes[0].countdown, 0);
}

// Each list shows its own number as its cell, and the test reads which list the base player is on
// while the flow moves and after it has gone on to the wait.
TEST(CommandAnimations, TheBaseAnimationFollowsTheMoves) {
  AnimeLists lists = Lists({{{0, 9, true}, {data::kRestartCell, 0, true}},
                            {{1, 9, true}, {data::kRestartCell, 0, true}},
                            {{2, 9, true}, {data::kRestartCell, 0, true}},
                            {{3, 9, true}, {data::kRestartCell, 0, true}}});
  test::FlowWorld fw({"......", "######"});
  Character& c = fw.Add(0, 0, false, kFlyThrough);
  c.flows.basePlayer = AnimePlayer(lists);
  flow::cFlowCmd move = test::MoveCmd(flow::kCmdLinearMove, 1);
  fw.Install(c, {test::Flow({move, test::Cmd(flow::kCmdWait, 1)})});
  fw.FlowsOnly(c);
  EXPECT_EQ(c.flows.basePlayer.list(), kAnimeFlyMove);
  for (int i = 0; i < 6; ++i) fw.FlowsOnly(c);  // now waiting
  EXPECT_EQ(c.flows.basePlayer.list(), kAnimeFly);
}

}  // namespace
}  // namespace play
