#pragma once
// One sub-step of an attack object: a shot flies by its movement type and
// counts down its life and range; a sword follows its owner frame by frame.
// Both return true when the object has ended. The scene then moves a shot
// with the character physics (gravity for a walking shot, MoveY, MoveX),
// deletes it outside its deletion area and when it hits a block.

#include <cstdint>

#include "play/shots/shot.h"
#include "play/units.h"

namespace play {

// The characters a shot aims at or homes on. Each answer is null when there
// is no such character.
class ShotTargets {
 public:
  virtual ~ShotTargets() = default;
  virtual const Character* Hero1() = 0;
  // The nearest live character of `faction` to the point (x, y).
  virtual const Character* NearestOf(int32_t faction, double x, double y) = 0;
  // The character in target slot `slot` of the character `owner` (an id).
  virtual const Character* TargetOf(int32_t owner, int32_t slot) = 0;
};

struct ShotStepContext {
  SpeedFactor speed;
  // The speeds of the scroll axes that are moving (0 for a stopped axis).
  double scrollX = 0;
  double scrollY = 0;
  bool steeringAddsScroll = false;  // system setting 29
  ShotTargets* targets = nullptr;
};

// A distance in hbl as the sub-steps a shot of `speed` dots per sub-step
// takes to cover it (0 when the shot does not move).
double SubStepsToCover(int32_t distanceHbl, double speed);

// The "誘導終了(hbl)" that never ends homing (its largest value).
inline constexpr int16_t kEndlessHoming = 999;

bool StepShot(Shot& s, const ShotStepContext& context);

// A sword frame's side times the owner's scale, within 0 … kMaxSwordSide: a
// stored frame size cannot make the box (and the block test over it) grow
// without bound.
inline constexpr int64_t kMaxSwordSide = 32767;
int32_t ScaledSwordSide(int32_t size, int32_t scale);

// `owner` null (or dead, or removed): the sword ends.
bool StepSword(Shot& s, const Character* owner, const SpeedFactor& speed);

}  // namespace play
