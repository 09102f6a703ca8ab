// What a character shows while the stage is drawn: the cell chosen among its
// flow plays and its base animation, the base animation that follows its
// moves, the picture row shifted by its state, and the death animation
// after which a dead character leaves the stage.

#include <gtest/gtest.h>

#include <limits>

#include "data/databases.h"
#include "platform/close_request.h"
#include "play/anime/character_anime.h"
#include "play/flow/flow_animes.h"
#include "play/flow_fixture.h"
#include "play/placement.h"
#include "play/scene/stage_view.h"
#include "play/simulation.h"

namespace play {
namespace {

AnimeLists Lists(std::vector<data::AnimeSteps> lists) {
  return std::make_shared<const std::vector<data::AnimeSteps>>(std::move(lists));
}

// An animation of one frame showing `cell` for `tenths`.
data::AnimeData OneFrame(int32_t cell, int32_t tenths = 1) {
  data::AnimeData anime;
  anime.frames.resize(1);
  anime.frames[0].cell = cell;
  anime.frames[0].time = tenths;
  return anime;
}

// A set whose four base animations show cells first, first + 1, ...
data::AnimeSetData SetShowing(int32_t first) {
  data::AnimeSetData set;
  // The order counts: the tests below expect entry 0 for standing and 1 for moving on foot, 2 and
  // 3 for the same in flight. SetShowing(20) gives cells 20 to 23, so the drawn cell tells which
  // set and which animation were picked.
  set.animes = {OneFrame(first), OneFrame(first + 1), OneFrame(first + 2), OneFrame(first + 3)};
  return set;
}

using test::NoFlows;

struct PlayRow {
  bool leadIn;
  int32_t countdown;
  bool paused = false;
};

TEST(CellChoice, TheChosenPlayFollowsTheLeadInsAndTheirCountdowns) {
  // Outside the 0 to 7 the flow plays can show, so a base choice cannot pass for a play's.
  constexpr int32_t kBase = -100;  // the base player's cell
  struct Row {
    const char* name;
    std::vector<PlayRow> plays;
    int32_t chosen;  // index of the chosen play, kBase for the base player
  };
  // A play's position in its row is also the cell it shows. A lead-in is due at a countdown of 0
  // or below and waits above it. Among the countdowns 4, 2 and 3 the 2 wins, giving index 1. After
  // two due lead-ins, -2 and -1, position decides instead of nearness: with -3 and 0 following,
  // the last one, index 3, is chosen.
  const Row rows[] = {
      {"no plays", {}, kBase},
      {"every play paused", {{false, 0, true}, {true, -1, true}}, kBase},
      {"the first play of the command", {{false, 0}, {false, 0}}, 0},
      {"a paused play is skipped", {{false, 0, true}, {false, 0}}, 1},
      {"a lead-in is nearer than the command's play", {{false, 0}, {true, 4}}, 1},
      {"a command's play after a lead-in is not taken", {{true, 4}, {false, 0}}, 0},
      {"the nearest of the waiting lead-ins", {{true, 4}, {true, 2}, {true, 3}}, 1},
      {"a waiting lead-in before a due one", {{true, 2}, {true, 0}}, 1},
      {"the second due lead-in sets the mark", {{true, -2}, {true, -1}}, 1},
      {"under the mark the latest due play wins", {{true, -2}, {true, -1}, {true, -3}, {true, 0}}, 3},
      {"under the mark a waiting lead-in is not taken", {{true, -2}, {true, -1}, {true, 5}}, 1},
      {"under the mark a command's play can win", {{true, -2}, {true, -1}, {false, 0}}, 2},
      {"a due lead-in after a command's play", {{false, 0}, {true, 0}}, 1},
  };
  std::vector<data::AnimeSteps> steps;
  steps.push_back({{kBase, 9, false}, {data::kRestartCell, 0, false}});
  // List 0 belongs to the base player and list i + 1 shows cell i; a row of more than eight plays
  // would need more lists.
  for (int32_t i = 0; i < 8; ++i) steps.push_back({{i, 9, false}, {data::kRestartCell, 0, false}});
  const AnimeLists lists = Lists(std::move(steps));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Character c;
    c.flows.basePlayer = AnimePlayer(lists);
    c.flows.basePlayer.Play(0, true);
    for (size_t i = 0; i < row.plays.size(); ++i) {
      FlowAnimePlay p;
      p.player = AnimePlayer(lists);
      p.player.Play(static_cast<int32_t>(i) + 1, true);  // shows cell i
      p.leadIn = row.plays[i].leadIn;
      p.countdown = row.plays[i].countdown;
      p.paused = row.plays[i].paused;
      c.flows.flowAnimes.push_back(std::move(p));
    }
    EXPECT_EQ(ChosenCell(c), row.chosen);
    AdvanceCharacterAnime(c, true);  // the pause view draws the same choice
    EXPECT_EQ(c.cell, row.chosen);
  }
}

TEST(CellChoice, ThePauseViewNeitherAdvancesNorEndsAnything) {
  // One frame per step makes a single advance visible: list 0 would go from cell 1 to 2, and list
  // 1 from 7 to its end.
  const AnimeLists lists = Lists({{{1, 1, false}, {2, 1, false}, {data::kRestartCell, 0, false}},
                                  {{7, 1, false}, {data::kEndCell, 0, false}}});
  Character c;
  c.flows.basePlayer = AnimePlayer(lists);
  FlowAnimePlay ending;
  ending.player = AnimePlayer(lists);
  ending.player.Play(1, true);
  ending.countdown = 0;
  c.flows.flowAnimes.push_back(std::move(ending));
  AdvanceCharacterAnime(c, true);
  AdvanceCharacterAnime(c, true);
  EXPECT_EQ(c.cell, 7);
  ASSERT_EQ(c.flows.flowAnimes.size(), 1u);
  // Drawn for play, the play reaches its end and is removed; the base
  // player has moved on by one frame.
  AdvanceCharacterAnime(c, false);
  EXPECT_TRUE(c.flows.flowAnimes.empty());
  // Cell 2 in the same call shows that an ended play has no part in the choice any more, and that
  // the base player is advanced even while a play covers it.
  EXPECT_EQ(c.cell, 2);
}

TEST(BaseAnimation, TheDrawnCellFollowsAMoveAndStandingStill) {
  data::ProjectDatabases db;
  db.animeSets = {SetShowing(0), SetShowing(20)};
  struct Row {
    const char* name;
    int32_t movementType;
    int32_t standing;
    int32_t moving;
  };
  for (const Row& row : {Row{"walking", kWalk, 20, 21}, Row{"flying", kFlyThrough, 22, 23}}) {
    SCOPED_TRACE(row.name);
    test::FlowWorld fw({"..........", "..........", "##########"});
    fw.world.databases = &db;
    Character& c = fw.Add(64, 32, false, row.movementType);
    SetAnimeSet(c, db.animeSets, 1);
    // Move for a tenth of a second, then wait.
    fw.Install(c, {test::Flow({test::MoveCmd(flow::kCmdLinearMove, 1), test::Cmd(flow::kCmdWait, 50)})});
    StageView view;
    fw.Frame();
    view.Advance(fw.world, false);
    EXPECT_EQ(c.cell, row.moving);
    // A tenth of a second is six frames (the length test below counts 10 × 6 + 1 = 61 for ten
    // tenths), so one frame and eight more lie past the move and inside the wait.
    for (int i = 0; i < 8; ++i) {
      fw.Frame();
      view.Advance(fw.world, false);
    }
    EXPECT_EQ(c.cell, row.standing);
  }
}

TEST(BaseAnimation, ACharacterIsSetUpWithItsSetAndABadNumberUsesTheFirst) {
  data::ProjectDatabases db;
  db.animeSets = {SetShowing(0), SetShowing(10), SetShowing(20)};
  struct Row {
    const char* name;
    int16_t set;
    int32_t standing;
    int reports;
  };
  // With three sets, 2 is the last valid number, and 3 falls back to the first set with one
  // report. 0x8001 is negative as an int16_t; if only its low bits counted it would pick set 1 and
  // show 10, which the expected 0 rules out.
  for (const Row& row : {Row{"its own set", 2, 20, 0}, Row{"past the last set", 3, 0, 1},
                         Row{"bit 15 set", static_cast<int16_t>(0x8001), 0, 1}}) {
    SCOPED_TRACE(row.name);
    // The count outlives the row's objects, so each row starts it at zero, and the reset after the
    // loop keeps the last row's report out of other tests.
    platform::ResetCloseRequestCount();
    GameWorld world;
    world.databases = &db;
    NoFlows flows;
    defs::StageData stage = test::StageFromRows({"........", "........", "########"});
    stage.charas.push_back(test::PlacedHero(2, 1));
    stage.charas.back().animeSet = row.set;
    Simulation sim(world, flows);
    // Creates the characters and looks up their sets, so the databases must be in place before it,
    // and a report is already counted right after it.
    sim.SetStage(stage, 1);
    EXPECT_EQ(platform::CloseRequestCount(), row.reports);
    StageView view;
    view.Advance(world, true);
    EXPECT_EQ(world.heroes[0]->cell, row.standing);
  }
  platform::ResetCloseRequestCount();
}

TEST(BaseAnimation, ThePictureRowIsShiftedByInvincibilityBlockCharacterAndFlying) {
  data::AnimeSetData set = SetShowing(0);
  // Each combination of 4, 8 and 1 has its own sum, so the result tells which shifts were added:
  // all three give 13. Invincibility 2 shifts by the same 4 as 1; scaling with the level would
  // give 8.
  set.invincibleShift = 4;
  set.blockCharaShift = 8;
  set.flyingShift = 1;
  struct Row {
    const char* name;
    int32_t invincibility;
    bool blockChara;
    int32_t movementType;
    int32_t shift;
  };
  const Row rows[] = {
      {"none", 0, false, kWalk, 0},
      {"invincible", 1, false, kWalk, 4},
      {"not hit at all", 2, false, kWalk, 4},
      {"block character", 0, true, kWalk, 8},
      {"flying", 0, false, kFlyStop, 1},
      {"all three", 1, true, kFlyThrough, 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Character c = test::CharaAt(0, 0, false, row.movementType);
    SetAnimeSet(c, {set}, 0);
    c.flows.status.invincibility = row.invincibility;
    c.blockChara = row.blockChara;
    AdvanceCharacterAnime(c, false);
    EXPECT_EQ(c.graphicShift, row.shift);
  }
}

struct DeathStage {
  data::ProjectDatabases db;
  GameWorld world;
  NoFlows flows;
  // Works on world and flows by reference, so both are declared above it, and world in turn points
  // at db. A copied DeathStage would have its world still pointing at the first one's db.
  Simulation sim{world, flows};
  StageView view;

  // A hero and one walker near it, both with death effect `effect` run in
  // `mode`. Effect 1 runs a tenth of a second; effect 2 is of no kind.
  DeathStage(int16_t effect, int8_t mode) {
    // Entries 0 to 2 exist: 0 stays without a kind, and the last test uses 3 as a number past the
    // list.
    db.charaEffects.resize(3);
    db.charaEffects[1].kind = 1;
    db.charaEffects[1].params[0] = 1;
    // A running time without a kind: the character must leave as if it had no effect, so the kind
    // decides and not the time.
    db.charaEffects[2].params[0] = 1;
    world.databases = &db;
    defs::StageData stage = test::StageFromRows({"..........", "..........", "##########"});
    stage.charas.push_back(test::PlacedHero(2, 1));
    defs::Placed<defs::CharaData> walker;
    walker.control = 1;
    walker.graphic = 2;
    walker.column = 5;
    walker.row = 1;
    walker.maxHp = 1;
    stage.charas.push_back(walker);
    for (auto& c : stage.charas) {
      c.deathCharaEffect = effect;
      c.deathCharaEffectMode = mode;
    }
    stage.charas[0].maxHp = 1;
    sim.SetStage(stage, 1);
  }
};

TEST(DeathAnimation, ADeadCharacterLeavesTheStageWhenItsDeathAnimationEnds) {
  struct Row {
    const char* name;
    int16_t effect;
    int8_t mode;
    int drawnFrames;  // drawn frames until the character is deleted
  };
  // One tenth takes 1 × 6 + 1 = 7 drawn frames, and mode 2 doubles that to 14. With no animation
  // to run the count is 1, and the mark is expected as early as the pause view.
  for (const Row& row : {Row{"no death effect", 0, 0, 1}, Row{"an effect of no kind", 2, 0, 1},
                         Row{"a tenth of a second", 1, 0, 7}, Row{"there and back", 1, 2, 14}}) {
    SCOPED_TRACE(row.name);
    DeathStage s(row.effect, row.mode);
    ASSERT_EQ(s.world.charas.size(), 1u);
    s.sim.PlayFrame({});
    s.world.charas[0]->hp = 0;
    s.sim.PlayFrame({});
    ASSERT_TRUE(s.world.charas[0]->dead);
    // The pause view does not advance the death animation.
    s.view.Advance(s.world, true);
    EXPECT_EQ(s.world.charas[0]->removed, row.drawnFrames == 1);
    for (int i = 1; i < row.drawnFrames; ++i) {
      s.view.Advance(s.world, false);
      EXPECT_FALSE(s.world.charas[0]->removed) << "drawn frame " << i;
    }
    s.view.Advance(s.world, false);
    EXPECT_TRUE(s.world.charas[0]->removed);
    // Drawing only marks the character; the next played frame takes it out of the list, so
    // charas[0] may be read up to here.
    s.sim.PlayFrame({});
    EXPECT_TRUE(s.world.charas.empty());
  }
}

TEST(DeathAnimation, HeroOneMarksTheEndOfItsDeathAnimationAndStays) {
  for (const int16_t effect : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(effect);
    DeathStage s(effect, 0);
    s.world.heroes[0]->hp = 0;
    EXPECT_EQ(s.sim.PlayFrame({}), FrameEnd::HeroDied);
    Character& hero = *s.world.heroes[0];
    // With no death effect the mark is set in the frame of the death itself, before anything is
    // drawn; effect 1 needs the seven drawings that follow.
    EXPECT_EQ(hero.deathAnimationEnded, effect == 0);
    for (int i = 0; i < 7; ++i) s.view.Advance(s.world, false);
    EXPECT_TRUE(hero.deathAnimationEnded);
    EXPECT_FALSE(hero.removed);
    EXPECT_EQ(s.world.heroes.size(), 1u);
  }
}

TEST(DeathAnimation, ItsLengthComesFromTheExecutionTimeAndMode) {
  data::CharaEffectData effect;
  effect.kind = 6;
  effect.params[0] = 10;
  EXPECT_EQ(DeathAnimationFrames(effect, 0), 61);
  EXPECT_EQ(DeathAnimationFrames(effect, 1), 61);
  EXPECT_EQ(DeathAnimationFrames(effect, 2), 122);
  // The length no longer fits an int32_t, neither times six nor doubled, so it must stop at the
  // largest value instead of wrapping round.
  effect.params[0] = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(DeathAnimationFrames(effect, 2), std::numeric_limits<int32_t>::max());
  effect.kind = 0;
  EXPECT_EQ(DeathAnimationFrames(effect, 0), 0);
}

TEST(CharacterEffects, ACharacterIsCreatedWithItsOwnEffectAndDiesThroughItsDeathEffect) {
  DeathStage s(1, 2);
  ASSERT_EQ(s.world.charas.size(), 1u);
  Character& walker = *s.world.charas[0];
  EXPECT_EQ(walker.effect.kind, 0) << "no own effect";

  // Its own effect (entry 1, repeating) runs from its creation; the death
  // effect replaces it and does not repeat.
  defs::CharaData own = walker.def;
  own.charaEffect = 1;
  own.charaEffectMode = 1;
  own.charaEffectRepeat = 1;
  const std::unique_ptr<Character> created = MakeCharacter(s.world, own);
  EXPECT_EQ(created->effect.kind, 1);
  EXPECT_EQ(created->effect.repeat, 1);
  own.charaEffect = 3;  // past the list: none
  EXPECT_EQ(MakeCharacter(s.world, own)->effect.kind, 0);

  walker.hp = 0;
  // Nothing is drawn in this test, so the walker's death animation cannot end and the reference
  // taken from charas[0] stays valid across the frame.
  s.sim.PlayFrame({});
  ASSERT_TRUE(walker.dead);
  EXPECT_EQ(walker.effect.kind, 1);
  EXPECT_EQ(walker.effect.repeat, 0);
}

}  // namespace
}  // namespace play
