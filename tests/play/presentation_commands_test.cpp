// The presentation commands: a character's picture and animation set, the
// animations flows play, the stage's background layers, the screen colour,
// sound and music.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/anime_steps.h"
#include "data/databases.h"
#include "flow/flow_enums.h"
#include "play/anime/character_anime.h"
#include "play/command_fixture.h"
#include "play/flow/flow_animes.h"
#include "play/status_fixture.h"

namespace play::test {
namespace {

// The cell number doubles as the animation's identity: with a single frame, whatever player shows
// it reports `cell`, so a test can tell from `CurrentCell()` which animation is playing.
data::AnimeData OneFrame(int32_t cell) {
  data::AnimeData anime;
  anime.frames.resize(1);
  anime.frames[0].cell = cell;
  anime.frames[0].time = 1;
  return anime;
}

// The four animations get consecutive cells, so `SetShowing(10)` covers 10 to 13 and
// `SetShowing(20)` covers 20 to 23. The ranges must not overlap, or a cell would no longer name
// both the set and the animation in it.
data::AnimeSetData SetShowing(int32_t first) {
  data::AnimeSetData set;
  set.animes = {OneFrame(first), OneFrame(first + 1), OneFrame(first + 2), OneFrame(first + 3)};
  return set;
}

// Each pair handed to `Command` is a parameter's index and its value. The three values differ, so
// two swapped parameters would fail.
TEST(ChangeGraphic, TheNewPictureIsTheOneDrawn) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  fw.Run(c, Command(flow::kCmdGraphic, {{0, 4}, {1, 7}, {2, 3}}));
  EXPECT_EQ(c.def.graphicSource, 4);
  EXPECT_EQ(c.def.graphic, 7);
  EXPECT_EQ(c.def.graphicSub, 3);
}

TEST(ChangeAnimeSet, ANewSetRebuildsTheAnimationsAndTheSameSetKeepsThem) {
  // Declared before the world, which keeps a pointer to it, so that it is destroyed after the
  // world.
  data::ProjectDatabases databases;
  databases.animeSets = {SetShowing(10), SetShowing(20)};
  CommandWorld fw;
  fw.world.databases = &databases;
  Character& c = fw.Place(0, 0);
  c.def.animeSet = 0;
  SetAnimeSet(c, databases.animeSets, 0);
  c.flows.basePlayer.Advance();
  EXPECT_EQ(c.flows.basePlayer.CurrentCell(), 10);

  fw.Run(c, Command(flow::kCmdAnimeSet, {{0, 1}}));
  EXPECT_EQ(c.def.animeSet, 1);
  // There is no `Advance()` since the command: the rebuilt player must already stand on the new
  // set's first cell, not on 10 or on an empty cell.
  EXPECT_EQ(c.flows.basePlayer.CurrentCell(), 20);

  // Taken after the first change, so the comparison covers only the second command, which names
  // the set already in use.
  const AnimeLists before = c.flows.basePlayer.lists();
  fw.Run(c, Command(flow::kCmdAnimeSet, {{0, 1}}));
  EXPECT_EQ(c.flows.basePlayer.lists(), before);
}

// The list holds three animations: index 2 shows cell 32, while index 9 lies past the end and
// falls back to index 0, cell 30.
TEST(PlayAnime, APlayOfTheFlowGoesToTheFrontAndAWrongIndexPlaysTheFirst) {
  std::vector<data::AnimeData> animes = {OneFrame(30), OneFrame(31), OneFrame(32)};
  FlowResources resources;
  resources.animes = &animes;
  resources.animeLists = std::make_shared<const std::vector<data::AnimeSteps>>(data::BuildAnimeSteps(animes));
  struct Row {
    const char* name;
    int32_t anime;
    int32_t cell;
  };
  for (const Row& row : {Row{"in the list", 2, 32}, Row{"past the list", 9, 30}}) {
    SCOPED_TRACE(row.name);
    FlowWorld fw({"....", "####"}, 1, 0.4, resources);
    Character& c = fw.Add(0, 0);
    // A play that is already there makes the order visible: the command's play must land before
    // it, not after it. It has to be added before the flow runs.
    FlowAnimePlay earlier;
    earlier.serial = 99;
    c.flows.flowAnimes.push_back(earlier);
    fw.Install(c, {Flow({Command(flow::kCmdAnime, {{0, row.anime}})})});
    fw.FlowsOnly(c);
    ASSERT_EQ(c.flows.flowAnimes.size(), 2u);
    const FlowAnimePlay& play = c.flows.flowAnimes.front();
    // The play carries the serial of the flow state that started it, which ties it to that flow
    // and tells it from the earlier one with 99.
    EXPECT_EQ(play.serial, c.flows.states[0]->serial);
    EXPECT_FALSE(play.leadIn);
    EXPECT_EQ(play.player.CurrentCell(), row.cell);
    // The front play also decides the cell picked for the character, ahead of the earlier play
    // behind it.
    EXPECT_EQ(ChosenCell(c), row.cell);
  }
}

// Layers are numbered from 1, so layer 1 is `layers[0]`, and with eight layers both 0 and 9 name
// none. The change is 0 to show, 1 to hide and 2 to toggle. The two rows without a layer ask to
// hide while everything is shown, so a layer hit by mistake would be noticed.
TEST(ChangeBackground, ShowsHidesAndTogglesOnlyALayerTheStageHas) {
  struct Row {
    const char* name;
    int32_t layer;
    int32_t change;
    int32_t visibleBefore;
    int32_t visibleAfter;  // of the stage's first layer
  };
  for (const Row& row : {Row{"show", 1, 0, 0, 1}, Row{"hide", 1, 1, 1, 0}, Row{"toggle shown", 1, 2, 1, 0},
                         Row{"toggle hidden", 1, 2, 0, 1}, Row{"layer 9", 9, 1, 1, 1},
                         Row{"layer 0", 0, 1, 1, 1}}) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    auto& layers = fw.world.stage.backgrounds;
    layers.resize(8);
    for (auto& layer : layers) layer.visible = row.visibleBefore;
    Character& c = fw.Place(0, 0);
    fw.Run(c, Command(flow::kCmdBackground, {{0, row.layer}, {1, row.change}}));
    EXPECT_EQ(layers[0].visible, row.visibleAfter);
    for (size_t i = 1; i < layers.size(); ++i) EXPECT_EQ(layers[i].visible, row.visibleBefore) << i;
  }
}

// Parameters 0 to 2 are red, green and blue, 3 the strength, 4 the restore flag, 5 the duration in
// tenths of a second, 6 the flash flag and 7 the flash count. The second command leaves out 4,
// which therefore reads as off.
TEST(ScreenColour, TheCommandHandsItsEightParametersToTheStagesTint) {
  CommandWorld fw;
  Character& c = fw.Place(0, 0);
  // A restoring command while no tint runs changes nothing.
  fw.Run(c, Command(flow::kCmdScreenColour, {{0, 255}, {3, 50}, {4, 1}, {5, 10}}));
  EXPECT_FALSE(fw.world.screenColour.tintSet);
  fw.Run(c, Command(flow::kCmdScreenColour, {{0, 255}, {1, 16}, {2, 32}, {3, 50}, {5, 10}, {6, 1}, {7, 3}}));
  const render::ScreenColour& tint = fw.world.screenColour;
  EXPECT_TRUE(tint.tintSet);
  EXPECT_TRUE(tint.active);
  EXPECT_EQ(tint.red, 255);
  EXPECT_EQ(tint.green, 16);
  EXPECT_EQ(tint.blue, 32);
  EXPECT_EQ(tint.strength, 50);
  EXPECT_FALSE(tint.restore);
  EXPECT_EQ(tint.frames, 60);  // ten tenths of a second
  EXPECT_TRUE(tint.flash);
  EXPECT_EQ(tint.flashCount, 3);
}

// Keeps music apart from the sound effects in `played`, in the order of the calls. The loop
// argument is dropped, so a test can't check it here.
struct RecordingMusic : RecordingSound {
  std::vector<std::pair<int, int>> music;  // (slot, index)
  void PlayMusic(int slot, int index, bool) override { music.emplace_back(slot, index); }
};

// Being off the screen silences the sound only when the command also asks for on-screen sound; of
// the four rows just that one expects an empty list.
TEST(PlaySoundEffect, PlaysItsSoundAndWithOnScreenSoundOnlyOnTheScreen) {
  struct Row {
    const char* name;
    double x;
    int8_t onScreenSound;
    bool heard;
  };
  for (const Row& row : {Row{"on screen", 100, 0, true}, Row{"off screen", 1000, 0, true},
                         Row{"on screen, on-screen only", 100, 1, true},
                         Row{"off screen, on-screen only", 1000, 1, false}}) {
    SCOPED_TRACE(row.name);
    CommandWorld fw;
    RecordingMusic sound;
    fw.world.sound = &sound;
    Character& c = fw.Place(row.x, 0);
    flow::cFlowCmd cmd = Command(flow::kCmdSound, {{0, 12}});
    // This is a field of the command itself, not one of its numbered parameters, so `Command`
    // doesn't set it.
    cmd.onScreenSound = row.onScreenSound;
    fw.Run(c, cmd);
    EXPECT_EQ(sound.played, row.heard ? std::vector<int>{test::DatabaseSound(12)} : std::vector<int>{});
  }
}

TEST(PlayMusic, TheStageMusicSlotPlaysTheIndexAndKeepsTheLoopFlag) {
  CommandWorld fw;
  RecordingMusic sound;
  fw.world.sound = &sound;
  Character& c = fw.Place(0, 0);
  fw.Run(c, Command(flow::kCmdMusic, {{0, 3}, {1, 1}}));
  fw.Run(c, Command(flow::kCmdMusic, {{0, 0}, {1, 0}}));
  // Both commands go to slot 4, and index 0 is passed on like any other index instead of being
  // skipped.
  EXPECT_EQ(sound.music, (std::vector<std::pair<int, int>>{{4, 3}, {4, 0}}));
  EXPECT_EQ(fw.world.stageMusicParam, 0);
  EXPECT_TRUE(sound.played.empty());
}

}  // namespace
}  // namespace play::test
