// A hero driven by the flows a project gives it, played through the
// simulation with scripted input: it walks while a direction is held, jumps
// on the first button and lands where it started.

#include <gtest/gtest.h>

#include "flow/cmd_types.h"
#include "flow/flow_enums.h"
#include "play/flow/flow_runtime.h"
#include "play/play_fixture.h"
#include "play/simulation.h"
#include "play/state_trace.h"

namespace play {
namespace {

constexpr int kKeyLeft = 1, kKeyRight = 2, kKeyButton1 = 11;
constexpr int kHeld = 1;

flow::cKeyCond Held(int key) {
  flow::cKeyCond k;
  k.keys.assign(19, 0);
  k.keys[static_cast<size_t>(key)] = kHeld;
  k.anyDuration = 1;
  return k;
}

// "While the key is held (every frame), walk that way for a tenth of a second."
flow::cFlow Walk(int key, int8_t dir) {
  flow::cFlow f;
  f.trigger = flow::kTriggerAlways;
  f.keyLevel = 1;
  f.keys.push_back(Held(key));
  flow::cFlowCmd move;
  move.type = 2;  // "直線移動"
  move.time = 1;
  move.move = std::make_unique<flow::cEdMove>();
  move.move->dir = dir;
  move.move->speed = 30;
  f.cmds.push_back(std::move(move));
  return f;
}

// "On a press of the first button, jump 3 half blocks high (longer while held)."
flow::cFlow Jump() {
  flow::cFlow f;
  f.trigger = flow::kTriggerAlways;
  f.keys.push_back(Held(kKeyButton1));
  flow::cFlowCmd jump;
  jump.type = 10;  // "ジャンプ"
  jump.param = {1, 4, 3, 0, 0};
  f.cmds.push_back(std::move(jump));
  return f;
}

defs::StageData HeroStage(int level) {
  defs::StageData stage = test::StageFromRows(
      {
          "..............................",
          "..............................",
          "..............................",
          "..............................",
          "..............................",
          "##############################",
      },
      level);
  defs::Placed<defs::CharaData> hero = test::PlacedHero(3, 4);
  hero.facingFixed = 0;
  hero.flows = {Walk(kKeyRight, 3), Walk(kKeyLeft, 2), Jump()};
  stage.charas.push_back(hero);
  return stage;
}

// The same stage with every floor block carrying a floor effect.
defs::StageData FloorEffectStage(int level, int8_t effect, int32_t value) {
  defs::StageData stage = HeroStage(level);
  for (defs::BlockData& block : stage.blocks) {
    block.floorEffect = effect;
    block.floorValue = value;
  }
  return stage;
}

struct HeroRun {
  GameWorld world;
  FlowRuntime flows{world};
  Simulation sim{world, flows};
  explicit HeroRun(int level) : HeroRun(HeroStage(level)) {}
  explicit HeroRun(defs::StageData stage) {
    world.commonVariables.assign(4, 0);
    world.stageVariables.assign(4, 0);
    sim.SetStage(std::move(stage), 5);
  }
  Character& hero() { return *world.heroes[0]; }
  void Frames(int n, uint16_t directions = 0, uint16_t buttons = 0) {
    for (int i = 0; i < n; ++i) sim.PlayFrame({directions, buttons});
  }
};

TEST(HeroPlay, WalksWhileADirectionIsHeldAndStopsAfterRelease) {
  for (int level : {1, 3, 10}) {
    SCOPED_TRACE(level);
    HeroRun run(level);
    run.Frames(10);  // settle on the ground
    const double start = run.hero().left;
    run.Frames(60, input::kRight);
    const double walked = run.hero().left - start;
    // 3 dots a frame while held (the first frame of the press starts it).
    EXPECT_NEAR(walked, 180, 6);
    EXPECT_EQ(run.hero().facing, 1);
    const double released = run.hero().left;
    run.Frames(20);
    // The last command runs out its tenth of a second, then the hero stands.
    EXPECT_LE(run.hero().left - released, 3 * 6 + 1e-9);
    const double stopped = run.hero().left;
    run.Frames(10);
    EXPECT_DOUBLE_EQ(run.hero().left, stopped);
    run.Frames(30, input::kLeft);
    EXPECT_LT(run.hero().left, stopped - 60);
    EXPECT_EQ(run.hero().facing, 0);
  }
}

TEST(HeroPlay, AJumpRisesAndLandsOnTheSameRow) {
  for (int level : {1, 10}) {
    SCOPED_TRACE(level);
    HeroRun run(level);
    run.Frames(10);
    const double ground = run.hero().top;
    const int32_t row = run.hero().RowBottom();
    double highest = run.hero().top;
    for (int i = 0; i < 90; ++i) {
      run.Frames(1, 0, i < 40 ? 1 : 0);
      highest = std::min(highest, run.hero().top);
    }
    EXPECT_LT(highest, ground - 40);
    EXPECT_GT(highest, ground - 56);  // 3 half blocks, damped for a hero
    EXPECT_EQ(run.hero().RowBottom(), row);
    EXPECT_EQ(run.hero().RowBottom(), row);
    EXPECT_FALSE(run.hero().falling);
  }
}

// The floor under a standing or walking hero moves it: conveyors carry it,
// a speed floor scales its walk, a spring throws it up, mud keeps it from
// jumping.
TEST(HeroPlay, TheFloorUnderTheHeroAppliesItsEffect) {
  constexpr int8_t kNone = 0, kSpring = 1, kNoJump = 2, kSpeed = 3, kLeft = 4, kRight = 5;
  const struct {
    const char* name;
    int8_t effect;
    int32_t value;
    uint16_t held, buttons;
    double minMove, maxMove;  // horizontal move over the 60 frames
    bool thrownUp;
  } kCases[] = {
      {"plain floor, standing", kNone, 0, 0, 0, 0, 0, false},
      {"mud, jump pressed", kNoJump, 0, 0, 1, 0, 0, false},
      // 2 dots a frame at most; with many sub-steps the feet hover above the
      // floor between landings, and the push is re-armed at the next one.
      {"conveyor right, standing", kRight, 20, 0, 0, 60, 121, false},
      {"conveyor left, standing", kLeft, 20, 0, 0, -121, -60, false},
      {"conveyor left, walking right against it", kLeft, 20, input::kRight, 0, 30, 120, false},
      {"fast floor 160 %, walking right", kSpeed, 160, input::kRight, 0, 230, 290, false},
      {"slow floor 50 %, walking right", kSpeed, 50, input::kRight, 0, 60, 120, false},
      {"spring 8 half blocks", kSpring, 8, 0, 0, 0, 0, true},
  };
  for (int level : {1, 10}) {
    for (const auto& row : kCases) {
      SCOPED_TRACE(std::string(row.name) + ", level " + std::to_string(level));
      HeroRun run(FloorEffectStage(level, row.effect, row.value));
      run.Frames(10);  // settle on the floor
      // Standing on the floor (stage row 5, after the map's 10 rows of margin)
      // the hero's top lies its height above it; a spring may have thrown it
      // already.
      const double startX = run.hero().left, ground = (5 + 10) * 32 - run.hero().height;
      double highest = ground;
      for (int i = 0; i < 60; ++i) {
        run.Frames(1, row.held, i < 20 ? row.buttons : 0);
        highest = std::min(highest, run.hero().top);
      }
      const double moved = run.hero().left - startX;
      EXPECT_GE(moved, row.minMove);
      EXPECT_LE(moved, row.maxMove);
      if (row.thrownUp) {
        EXPECT_LT(highest, ground - 40);  // higher than a hop; the speed limit caps it at the lowest level
      } else {
        EXPECT_GT(highest, ground - 2);
      }
    }
  }
}

TEST(HeroPlay, TheSameInputGivesTheSameStateHash) {
  auto play = [] {
    HeroRun run(10);
    for (int i = 0; i < 200; ++i) {
      const uint16_t dir = (i / 40) % 2 ? input::kLeft : input::kRight;
      run.sim.PlayFrame({dir, static_cast<uint16_t>(i % 50 < 5 ? 1 : 0)});
    }
    return StateHashOf(StateJsonBody(run.world, run.sim));
  };
  EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace play
