// Shots in a running stage: stepped in every sub-step, moved by the
// physics, deleted on blocks and outside their deletion area, traced, and
// gone when the stage is set up again.

#include <gtest/gtest.h>

#include <string>

#include "data/sword_type_data.h"
#include "play/play_fixture.h"
#include "play/shots/launch.h"
#include "play/shots/shot_motion.h"
#include "play/simulation.h"
#include "play/state_trace.h"

namespace play {
namespace {

using test::NoFlows;

// A stage 60 blocks wide with a wall at column 15; the hero stands at
// column 2, so the camera rests at the stage's left (map x 320 … 959).
defs::StageData WallStage(int level) {
  std::string open(60, '.');
  std::string wall = open;
  wall[15] = '#';
  defs::StageData stage =
      test::StageFromRows({wall, wall, wall, wall, wall, wall, wall, wall, std::string(60, '#')}, level);
  stage.charas.push_back(test::PlacedHero(2, 6));
  return stage;
}

// A hero's 16 x 16 shot at map (x, y) flying at (vx, vy) dots per frame.
Shot& Fire(GameWorld& world, const Character& owner, double x, double y, double vx, double vy) {
  LaunchParams p;
  p.x = x;
  p.y = y;
  p.velocityX = vx;
  p.velocityY = vy;
  return world.AddShot(Launch(owner, AttackKind::Shot, flow::cEdShot{},
                              p, LaunchRules::For(world.speed, world.stage, nullptr)));
}

TEST(ShotsInPlay, AShotFliesUntilItHitsAWall) {
  for (int level : {1, 4}) {
    SCOPED_TRACE(level);
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(WallStage(level), 1);
    const Character& hero = *world.Hero1();
    Fire(world, hero, 480, 512, 6, 0);  // the most a frame allows at level 1
    ASSERT_EQ(world.factionShotLists[0].size(), 1u);
    // The wall starts at map x (15 + 10) × 32 = 800; after 50 frames the
    // shot's right edge is 480 + 50 × 6 + 15 = 795, the next frame reaches it.
    for (int f = 0; f < 50; ++f) sim.PlayFrame({});
    ASSERT_EQ(world.shots.size(), 1u);
    EXPECT_NEAR(world.shots[0]->left, 780, 1e-9);
    EXPECT_NE(StateJsonBody(world, sim).find("\"shots\":[{\"left\":780"), std::string::npos);
    sim.PlayFrame({});
    EXPECT_TRUE(world.shots.empty());
    EXPECT_TRUE(world.factionShotLists[0].empty());
    EXPECT_NE(StateJsonBody(world, sim).find("\"shots\":[]"), std::string::npos);
  }
}

TEST(ShotsInPlay, AFallingShotLandsOnNothingButIsDeletedByTheFloor) {
  // A walking shot (after "落下") gets the stage gravity: it drops until the
  // floor at map y (8 + 10) × 32 = 576 deletes it.
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(WallStage(1), 1);
  Shot& s = Fire(world, *world.Hero1(), 480, 400, 2, 0);
  s.guidance = kGuideFall;  // falls at once (distance 0)
  double lastTop = s.top;
  int frames = 0;
  while (!world.shots.empty() && frames < 200) {
    sim.PlayFrame({});
    ++frames;
    if (!world.shots.empty()) {
      EXPECT_GT(world.shots[0]->top, lastTop);  // ever faster downwards
      lastTop = world.shots[0]->top;
    }
  }
  EXPECT_TRUE(world.shots.empty());
  // Its last bottom edge was at most one sub-step (6 dots) above the floor.
  EXPECT_LT(lastTop + 15, 576);
  EXPECT_GE(lastTop + 15, 570);
  EXPECT_LT(frames, 200);
}

TEST(ShotsInPlay, TheDeletionAreaOfHeroesAndOfOthers) {
  struct Case {
    const char* name;
    bool heroOwner;
    double x;
    bool kept;
  };
  // The screen ends at map x 960: heroes' shots go at once beyond it, the
  // others' 10 blocks (320 dots) further.
  const Case cases[] = {
      {"hero's, on screen", true, 900, true},
      {"hero's, off screen", true, 1000, false},
      {"other's, inside the margin", false, 1000, true},
      {"other's, past the margin", false, 1290, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld world;
    NoFlows flows;
    Simulation sim(world, flows);
    sim.SetStage(WallStage(2), 1);
    Character other;
    other.id = 99;
    other.isHero = false;
    Fire(world, c.heroOwner ? *world.Hero1() : other, c.x, 512, 0, 0);
    sim.PlayFrame({});
    EXPECT_EQ(world.shots.size(), c.kept ? 1u : 0u);
  }
}

TEST(ShotsInPlay, SettingTheStageUpAgainClearsTheShots) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(WallStage(1), 1);
  Fire(world, *world.Hero1(), 480, 512, 1, 0);
  sim.SetStage(WallStage(1), 1);
  EXPECT_TRUE(world.shots.empty());
  EXPECT_TRUE(world.factionShotLists[0].empty());
}

TEST(ShotsInPlay, ASwordEndsWithItsOwner) {
  GameWorld world;
  NoFlows flows;
  Simulation sim(world, flows);
  sim.SetStage(WallStage(1), 1);
  std::vector<data::SwordTypeData> swords(1);
  data::SwordFrame frame;
  frame.swordFrameValues = {0, 0, 0, 0, 0, 0, 0, 24, 8, 50};
  swords[0].frames.push_back(frame);
  Character& hero = *world.Hero1();
  world.AddShot(Launch(hero, AttackKind::Sword, flow::cEdShot{}, LaunchParams{},
                       LaunchRules::For(world.speed, world.stage, &swords)));
  sim.PlayFrame({});
  ASSERT_EQ(world.shots.size(), 1u);
  // In front of the hero.
  EXPECT_EQ(world.shots[0]->left, hero.facing == 1 ? hero.right + 1 : hero.left - 24);
  hero.dead = true;
  StepShots(world, 1);
  EXPECT_TRUE(world.shots.empty());
}

TEST(ShotTargetsInWorld, NearestLiveCharacterOfAFactionByStepsAlongTheAxes) {
  GameWorld world;
  auto add = [&world](double cx, double cy, bool dead) {
    auto c = std::make_unique<Character>();
    c->faction = 2;
    c->left = cx - 16;
    c->top = cy - 16;
    c->RefreshBox();
    c->dead = dead;
    Character& added = world.AddCharacter(std::move(c));
    world.factionLists[2].push_back(&added);
    return &added;
  };
  add(105, 100, true);                           // nearest, but dead
  const Character* ahead = add(150, 100, false);  // 50 + 0
  add(135, 135, false);                           // 35 + 35 = 70 (though nearer in a straight line)
  WorldShotTargets targets(world);
  EXPECT_EQ(targets.NearestOf(2, 100, 100), ahead);
  EXPECT_EQ(targets.NearestOf(3, 100, 100), nullptr);
}

TEST(ShotTargetsInWorld, TheOwnersTargetSlot) {
  GameWorld world;
  Character& owner = world.AddCharacter(std::make_unique<Character>());
  Character& target = world.AddCharacter(std::make_unique<Character>());
  owner.flows.targets[2] = &target;
  WorldShotTargets targets(world);
  EXPECT_EQ(targets.TargetOf(owner.id, 2), &target);
  EXPECT_EQ(targets.TargetOf(owner.id, 1), nullptr);   // an empty slot
  EXPECT_EQ(targets.TargetOf(owner.id, 9), nullptr);   // a stored slot number past the four
  EXPECT_EQ(targets.TargetOf(owner.id, -1), nullptr);
  EXPECT_EQ(targets.TargetOf(12345, 2), nullptr);      // the owner is gone
}

}  // namespace
}  // namespace play
