// A stage set up and played frame by frame: placement, counters, the time
// limit, the trace and its hash.

#include <gtest/gtest.h>

#include "flow/flow_enums.h"
#include "play/play_fixture.h"
#include "play/shots/launch.h"
#include "play/simulation.h"
#include "play/state_trace.h"

namespace play {
namespace {

using test::NoFlows;

// Twenty columns by five rows, with a floor in row 4 alone. The hero is placed in row 1 and the
// walker in row 0, both in the air, so they have to fall before they stand. copies counts the
// extra characters: 2 makes three walkers, 32 dots apart through offsetXStep. Tests that need a
// time limit or another frame rate set it on the returned stage before SetStage.
defs::StageData SmallStage(int level) {
  defs::StageData stage = test::StageFromRows(
      {
          "....................",
          "....................",
          "....................",
          "....................",
          "####################",
      },
      level);
  stage.charas.push_back(test::PlacedHero(2, 1));
  defs::Placed<defs::CharaData> walker;
  walker.control = 1;
  walker.graphic = 2;
  walker.column = 8;
  walker.row = 0;
  walker.copies = 2;
  walker.offsetXStep = 32;
  stage.charas.push_back(walker);
  return stage;
}

TEST(Simulation, SetStagePlacesTheHeroAndTheCopiesOfEachPlacement) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(SmallStage(1), 7);
  ASSERT_EQ(world.heroes.size(), 1u);
  ASSERT_EQ(world.charas.size(), 3u);
  const Character& hero = *world.heroes[0];
  // The hero's walking box (16 x 24) stands on the bottom of its cell.
  EXPECT_EQ(hero.width, 16);
  EXPECT_EQ(hero.height, 24);
  // Map coordinates start 10 blocks before the stage's first cell, so column 2 begins at (2 + 10)
  // × 32 = 384. The 16 dot box is centred in the 32 dot cell, which adds 8 and gives 392. The
  // bottom edge is inclusive: row 1 ends at 11 × 32 + 31 = 383.
  EXPECT_DOUBLE_EQ(hero.left, (2 + 10) * 32 + 8);
  EXPECT_DOUBLE_EQ(hero.bottom, (1 + 10) * 32 + 31);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Serials follow the order of placement and start from 0 for the characters, apart from the
    // hero. The three left edges come out as 584, 616 and 648.
    EXPECT_EQ(world.charas[i]->serial, i);
    EXPECT_DOUBLE_EQ(world.charas[i]->left, (8 + 10) * 32 + 8 + 32 * i);
  }
  EXPECT_EQ(world.factionLists[0].size(), 1u);
  EXPECT_EQ(world.factionLists[1].size(), 3u);
  EXPECT_EQ(sim.randomSeed(), 7u);
}

TEST(Simulation, CharactersFallAndLandWhileFramesAndSubStepsAreCounted) {
  for (int level : {1, 3, 10}) {
    SCOPED_TRACE(level);
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(SmallStage(level), 1);
    for (int f = 0; f < 120; ++f) ASSERT_EQ(sim.PlayFrame({}), FrameEnd::Running);
    // Only the sub-step count grows with the level; frames and time must not. 120 frames give 120,
    // 360 and 1200 sub-steps at levels 1, 3 and 10, while playTime is 200 at all three: two
    // seconds at 60 frames each, counted in hundredths.
    EXPECT_EQ(world.counters.playFrames, 120);
    EXPECT_EQ(world.counters.subStepCounter, 120 * level);
    EXPECT_EQ(world.counters.playTime, 200);
    EXPECT_EQ(world.counters.timeLeft, 999);  // no time limit: never counts
    for (const auto& c : world.charas) {
      // Landed means the inclusive bottom edge is on the last dot (31) of row 3, the row directly
      // above the floor. A bottom in row 14 would mean that the character had sunk into the floor.
      EXPECT_EQ(c->RowBottom(), 10 + 3);
      EXPECT_EQ(DotInBlock(c->bottom), 31);
    }
    EXPECT_EQ(world.heroes[0]->RowBottom(), 10 + 3);
    // "常時" reaches the hero and the three characters in every sub-step.
    EXPECT_EQ(flows.alwaysFired, 120 * level * 4);
  }
}

TEST(Simulation, TheTimeLimitCountsSecondsOfTheStageFrameRateAndKillsTheHero) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  defs::StageData stage = SmallStage(1);
  stage.timeLimitOn = 1;
  stage.timeLimit = 2;
  // A rate other than 60 shows that the limit is counted in the stage's own frames: at 30 a
  // second, two seconds end on the 60th frame. The first 30 frames bring timeLeft from 2 to 1, the
  // next 29 still run, and the one after them reports TimeUp.
  stage.framesPerSecond = 30;
  sim.SetStage(stage, 1);
  EXPECT_EQ(world.counters.timeLeft, 2);
  for (int f = 0; f < 30; ++f) sim.PlayFrame({});
  EXPECT_EQ(world.counters.timeLeft, 1);
  for (int f = 0; f < 29; ++f) ASSERT_EQ(sim.PlayFrame({}), FrameEnd::Running);
  EXPECT_EQ(sim.PlayFrame({}), FrameEnd::TimeUp);
  EXPECT_EQ(world.counters.timeLeft, 0);
  EXPECT_TRUE(world.heroes[0]->dead);
}

// Hero 1's death flow clears the stage: the time running out ends the stage
// instead of leaving a dead hero behind.
TEST(Simulation, RunningOutOfTimeEndsTheStageWhenHeroOnesDeathClearsIt) {
  // The override sets the stage result while the hero's death is still being handled, then hands
  // the trigger on so that the base class handles it as well. The world pointer has to be set
  // before any frame is played, since the override writes through it.
  struct ClearingDeath : NoFlows {
    GameWorld* world = nullptr;
    void FireTrigger(Character& c, int trigger, Character* other, int selector) override {
      if (trigger == flow::kTriggerDied && c.isHero) world->counters.stageResult = 1;
      NoFlows::FireTrigger(c, trigger, other, selector);
    }
  };
  GameWorld world;
  ClearingDeath flows;
  flows.world = &world;
  Simulation sim(world, flows);
  defs::StageData stage = SmallStage(1);
  stage.timeLimitOn = 1;
  stage.timeLimit = 1;
  sim.SetStage(stage, 1);
  // SmallStage leaves the frame rate at its default, where one second is 60 frames. The 60th would
  // have been TimeUp, but the result set by the death flow takes precedence: the frame ends as
  // Cleared and the hero is not marked dead.
  for (int f = 0; f < 59; ++f) ASSERT_EQ(sim.PlayFrame({}), FrameEnd::Running);
  EXPECT_EQ(sim.PlayFrame({}), FrameEnd::Cleared);
  EXPECT_EQ(world.counters.timeLeft, 0);
  EXPECT_FALSE(world.heroes[0]->dead);
}

TEST(Simulation, EachCauseOfHeroOnesDeathEndsItsFrameAsADeath) {
  enum Cause { kDeadlyFloor, kFallOut, kEnemyBody, kEnemyShot };
  struct Case {
    const char* name;
    Cause cause;
  };
  const Case cases[] = {
      {"lands on a block deadly to heroes", kDeadlyFloor},
      {"falls out of the bottom of the stage", kFallOut},
      {"touches an enemy stronger than its HP", kEnemyBody},
      {"is hit by an enemy's shot", kEnemyShot},
  };
  // The stage has four rows and the hero starts in row 2, directly above the last one. For the
  // fall, the gap is in column 2, under the hero, and is wider than its 16 dot box; with no row
  // below, nothing stops it. The other two causes use a plain floor, so that only the enemy or the
  // shot can kill.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    defs::StageData stage = test::StageFromRows({
        "....................",
        "....................",
        "....................",
        c.cause == kDeadlyFloor ? "XXXXXXXXXXXXXXXXXXXX" : c.cause == kFallOut ? "##.#################"
                                                                                : "####################",
    });
    stage.charas.push_back(test::PlacedHero(2, 2));
    stage.charas[0].heldItem = -1;
    if (c.cause == kEnemyBody) {
      defs::Placed<defs::CharaData> enemy;
      enemy.graphic = 2;
      enemy.column = 2;
      enemy.row = 2;
      enemy.faction = 1;
      enemy.tacklePower = 99;
      enemy.heldItem = -1;
      stage.charas.push_back(enemy);
    }
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(stage, 1);
    // The shot can be added only after SetStage: setting a stage up clears the shots, and the
    // launch point is read from the hero where it has been placed. The shooter needs no place in
    // the world, as Launch takes what it needs from the object passed in.
    if (c.cause == kEnemyShot) {
      // A shot of faction 1 launched where the hero stands, standing still.
      Character shooter;
      shooter.id = 99;
      flow::cEdShot def;
      def.ownerFaction = 0;
      def.faction = 1;
      def.power = 99;
      def.passesBlocks = 1;
      LaunchParams at;
      at.x = world.heroes[0]->left;
      at.y = world.heroes[0]->top;
      world.AddShot(Launch(shooter, AttackKind::Shot, def, at, LaunchRules::For(world.speed, world.stage, nullptr)));
    }
    FrameEnd end = FrameEnd::Running;
    int frames = 0;
    // The cap makes a cause that never kills fail on the comparison below, with end still Running,
    // instead of looping for ever.
    while (end == FrameEnd::Running && frames < 600) {
      end = sim.PlayFrame({});
      ++frames;
    }
    EXPECT_EQ(end, FrameEnd::HeroDied);
    EXPECT_TRUE(world.heroes[0]->dead);
    // Reported once: the frames after it run on while the death plays.
    EXPECT_EQ(sim.PlayFrame({}), FrameEnd::Running);
  }
}

TEST(Simulation, AfterTheHerosDeathTheCharactersStandStillWhileTheFramesGoOn) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  defs::StageData stage = SmallStage(3);
  stage.timeLimitOn = 1;
  stage.timeLimit = 1;
  // Five frames a second make the one-second limit run out on the fifth frame. By then only 4 × 3
  // = 12 sub-steps have moved the characters, too few for the walkers to reach the floor from row
  // 0.
  stage.framesPerSecond = 5;
  sim.SetStage(stage, 1);
  for (int f = 0; f < 4; ++f) ASSERT_EQ(sim.PlayFrame({}), FrameEnd::Running);
  ASSERT_EQ(sim.PlayFrame({}), FrameEnd::TimeUp);
  // The characters were still falling when the hero died.
  const Character& walker = *world.charas[0];
  const double top = walker.top;
  // Without this the test could pass for the wrong reason: a walker that had already landed would
  // keep its top whether or not the death stops it.
  ASSERT_LT(walker.RowBottom(), 10 + 3);
  const int alwaysFired = flows.alwaysFired;
  for (int f = 0; f < 10; ++f) ASSERT_EQ(sim.PlayFrame({}), FrameEnd::Running);  // the death is reported once
  EXPECT_DOUBLE_EQ(walker.top, top);
  EXPECT_EQ(flows.alwaysFired, alwaysFired);
  // Frames and sub-steps go on being counted after the death: 5 frames up to it and 10 after it.
  // The unchanged alwaysFired shows that the later sub-steps reach no character, although they are
  // counted.
  EXPECT_EQ(world.counters.playFrames, 15);
  EXPECT_EQ(world.counters.subStepCounter, 14 * 3);  // the frame that ran out of time ran no sub-steps
}

TEST(Simulation, ButtonsStayMaskedAfterThePauseUntilAllAreReleased) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(SmallStage(1), 1);
  sim.SuppressButtonsUntilReleased();
  // PlayFrame takes the directions first and the buttons second. Only the buttons are masked, so
  // kLeft comes through at once. Letting go of the direction while button 1 is still held does not
  // lift the mask; it takes a frame with no button at all, after which button 2 is seen.
  sim.PlayFrame({input::kLeft, 1});
  EXPECT_EQ(sim.frameInput().buttons, 0);
  EXPECT_EQ(sim.frameInput().directions, input::kLeft);
  sim.PlayFrame({0, 1});
  EXPECT_EQ(sim.frameInput().buttons, 0);
  sim.PlayFrame({0, 0});
  sim.PlayFrame({0, 2});
  EXPECT_EQ(sim.frameInput().buttons, 2);
}

TEST(Simulation, SubStepMaskMarksTheActiveSubSteps) {
  struct Case {
    int level, active;
    std::vector<uint8_t> mask;
  };
  // The active sub-steps are spread evenly, at i × level / active rounded down: 10 with 4 active
  // gives 0, 2, 5 and 7, and 10 with 3 gives 0, 3 and 6. Zero active, or more than the level has,
  // makes every sub-step active.
  const Case cases[] = {
      {4, 0, {1, 1, 1, 1}},
      {10, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {10, 4, {1, 0, 1, 0, 0, 1, 0, 1, 0, 0}},
      {3, 5, {1, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.level << "/" << k.active);
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    defs::StageData stage = SmallStage(k.level);
    stage.activeSubSteps = k.active;
    sim.SetStage(stage, 1);
    EXPECT_EQ(sim.subStepMask(), k.mask);
  }
}

TEST(Simulation, TheTraceHasEveryKeyAndTheSameRunGivesTheSameHash) {
  auto run = [](std::string* firstLine) {
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    world.commonVariables = {0, 0, 0, 4};
    world.stageVariables = std::vector<int32_t>(10, 0);
    sim.SetStage(SmallStage(3), 99);
    world.stageVariables[7] = 25;
    uint64_t hash = 0;
    for (int f = 0; f < 40; ++f) {
      sim.PlayFrame({static_cast<uint16_t>(f % 3), 0});
      const std::string body = StateJsonBody(world, sim);
      // The hash is overwritten in every frame, so the two runs are compared on their state after
      // frame 40. A difference that arises earlier is noticed if it still shows in that state.
      hash = StateHashOf(body);
      if (f == 0 && firstLine) *firstLine = StateJsonLine(body, hash);
    }
    return hash;
  };
  std::string line;
  const uint64_t a = run(&line);
  EXPECT_EQ(a, run(nullptr));
  // The line is that of the first frame, hence input [0,0] and three sub-steps at level 3.
  // playTime is 1 because one frame of 60 is 1.67 hundredths, rounded down. Of the variables only
  // those that are not zero are written: C3 and S7, but none of the zeros beside them.
  for (const char* key : {"\"frame\":1,", "\"input\":[0,0]", "\"subStepCounter\":3", "\"timeLeft\":999",
                          "\"playTime\":1", "\"scrollX\":{\"position\":", "\"atLimit\":1", "\"heroes\":[{\"serial\":0,",
                          "\"charas\":[{", "\"items\":[]", "\"shots\":[]", "\"vars\":{\"C3\":4,\"S7\":25}",
                          "\"pushedBottom\":", "\"hash\":\""}) {
    EXPECT_NE(line.find(key), std::string::npos) << key << "\n" << line;
  }
  EXPECT_EQ(line.find("null"), std::string::npos);
}

}  // namespace
}  // namespace play
