#pragma once
// Shots for the engine's tests: a flying 16 x 16 shot placed by its centre,
// and targets the tests put where they like.

#include <map>

#include "play/shots/shot.h"
#include "play/shots/shot_step.h"
#include "play/units.h"

namespace play::test {

// A flying 16 x 16 shot whose centre is (cx, cy), flying at `travelX`,
// `travelY` dots per sub-step with `speed` its steering speed.
inline Shot FlyingShot(double cx, double cy, double speed, double travelX, double travelY) {
  Shot s;
  s.SetMovementType(kFlyThrough);
  s.width = s.height = s.baseWidth = s.baseHeight = 16;
  s.left = cx - 8;
  s.top = cy - 8;
  s.RefreshBox();
  s.speed = speed;
  s.travelX = travelX;
  s.travelY = travelY;
  s.facing = travelX < 0 ? 0 : 1;
  return s;
}

// A 32 x 32 character whose centre is (cx, cy).
inline Character CharaCentredAt(double cx, double cy, int32_t faction = 1) {
  Character c;
  c.faction = faction;
  c.left = cx - 16;
  c.top = cy - 16;
  c.RefreshBox();
  return c;
}

// Targets at fixed places: hero 1, one character per faction, the owner's
// target slots. It records which faction was asked for last.
class FixedTargets : public ShotTargets {
 public:
  const Character* hero = nullptr;
  std::map<int32_t, const Character*> byFaction;
  std::map<int32_t, const Character*> slots;
  int32_t askedFaction = -1;

  const Character* Hero1() override { return hero; }
  const Character* NearestOf(int32_t faction, double, double) override {
    askedFaction = faction;
    const auto it = byFaction.find(faction);
    return it == byFaction.end() ? nullptr : it->second;
  }
  const Character* TargetOf(int32_t, int32_t slot) override {
    const auto it = slots.find(slot);
    return it == slots.end() ? nullptr : it->second;
  }
};

inline ShotStepContext ContextAt(int32_t subSteps, ShotTargets* targets = nullptr) {
  ShotStepContext k;
  k.speed = SpeedFactor::FromLevel(subSteps, 0.4);
  k.targets = targets;
  return k;
}

}  // namespace play::test
