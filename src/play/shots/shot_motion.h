#pragma once
// The shots' part of a sub-step, over the world's shot list: each shot
// steps (a shot by its movement type, a sword after its owner), then a shot
// is moved by the character physics and deleted outside its deletion area
// (on the first sub-step of a frame) or on a block.

#include <cstdint>

#include "play/shots/shot_step.h"

namespace play {

struct GameWorld;

// The characters shots aim at, looked up in the world: hero 1, the nearest
// live, active character of a faction (by the sum of the horizontal and
// vertical distances of the centres; the first found wins a tie), and the
// target slots of the shot's owner (a slot number outside the four slots
// holds no one).
class WorldShotTargets : public ShotTargets {
 public:
  explicit WorldShotTargets(GameWorld& world) : world_(world) {}
  const Character* Hero1() override;
  const Character* NearestOf(int32_t faction, double x, double y) override;
  const Character* TargetOf(int32_t owner, int32_t slot) override;

 private:
  GameWorld& world_;
};

// `subStepIndex` is 1-based within the frame.
void StepShots(GameWorld& world, int32_t subStepIndex);

}  // namespace play
