#pragma once
// Small stages for the engine's tests: a map drawn as text ('#' solid,
// 'X' deadly to heroes, '.' empty), the physics over it, and characters
// placed in stage dots.

#include <memory>
#include <string>
#include <vector>

#include "defs/stage_data.h"
#include "play/block_map.h"
#include "play/character.h"
#include "play/flow_driver.h"
#include "play/physics.h"
#include "play/scroll_axis.h"
#include "play/world.h"

namespace play::test {

// A stage whose rows are `rows` (all of one length), at hit-test level
// `level` and gravity `gravity`.
inline defs::StageData StageFromRows(const std::vector<std::string>& rows, int level = 1, double gravity = 0.4) {
  defs::StageData stage;
  stage.height = static_cast<int32_t>(rows.size());
  stage.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  stage.speedLevel = level;
  stage.gravity = gravity;
  stage.DeriveValues();
  for (int r = 0; r < stage.height; ++r) {
    for (int c = 0; c < stage.width; ++c) {
      const char ch = rows[r][c];
      if (ch == '.') continue;
      defs::Placed<defs::BlockData> block;
      block.column = static_cast<int16_t>(c);
      block.row = static_cast<int16_t>(r);
      block.graphic = 1;
      block.kind = ch == 'X' ? 2 : 1;
      stage.blocks.push_back(block);
    }
  }
  return stage;
}

// An open stage of `columns` × `rows` empty blocks.
inline std::vector<std::string> OpenRows(int columns, int rows) {
  return std::vector<std::string>(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
}

// A game world over one stage (no project settings).
struct World : GameWorld {
  explicit World(defs::StageData s, EventSink* events = nullptr) {
    stage = std::move(s);
    BuildGeometry(events);
  }
};

// A whole game world over a stage drawn as rows (no project settings).
inline std::unique_ptr<World> WorldFromRows(const std::vector<std::string>& rows, int level = 1,
                                            double gravity = 0.4, EventSink* events = nullptr) {
  return std::make_unique<World>(StageFromRows(rows, level, gravity), events);
}

// A hero placed at block (column, row) of a stage: player-controlled, with
// a picture, of faction 0.
inline defs::Placed<defs::CharaData> PlacedHero(int16_t column, int16_t row) {
  defs::Placed<defs::CharaData> hero;
  hero.control = 0;
  hero.graphic = 1;
  hero.faction = 0;
  hero.column = column;
  hero.row = row;
  return hero;
}

// A 32 x 32 character whose box has its top-left at stage dot (x, y) (the
// map margin is added).
inline Character CharaAt(double x, double y, bool hero = false, int32_t movementType = kWalk) {
  Character c;
  c.isHero = hero;
  c.faction = hero ? 0 : 1;
  c.SetMovementType(movementType);
  c.squeezeGrace = 0;
  c.left = x + kMapMargin * kBlockDots;
  c.top = y + kMapMargin * kBlockDots;
  c.RefreshBox();
  return c;
}

// One sub-step of a walker or flyer: move, gravity, resolve (the order of a
// computer character without block characters).
inline void Step(GameWorld& w, Character& c) {
  Physics& p = *w.physics;
  c.pushedLeft = c.pushedRight = c.pushedTop = c.pushedBottom = false;
  p.MoveX(c);
  p.ResolveBlocksX(c);
  p.ApplyGravity(c);
  p.MoveY(c);
  p.ResolveBlocksY(c);
  p.DecayKnockback(c);
}

// The flow side stood in for: no flows, every appearance condition holds,
// a character without HP dies; counts the firings of "常時".
struct NoFlows : FlowDriver {
  int alwaysFired = 0;
  void FireTrigger(Character&, int trigger, Character*, int) override { alwaysFired += trigger == 0; }
  bool Holds(const std::vector<flow::cCond>&, int8_t) override { return true; }
  void InstallDefinitionFlows(Character&) override {}
  bool StepFlows(Character& c, bool) override { return c.hp <= 0; }
  void ResetFrameFlags(Character&) override {}
  int RunItemCommands(Character& c, std::vector<flow::cFlowCmd>&) override { return c.hp <= 0 ? 2 : 0; }
  void ReapplyFlowChanges(Character&, const std::vector<flow::cFlowCmd>&) override {}
  void Forget(Character&) override {}
};

}  // namespace play::test
