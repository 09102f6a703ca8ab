#include "play/units.h"

#include "defs/stage_data.h"

namespace play {

SpeedFactor SpeedFactor::FromLevel(int32_t speedLevel, double stageGravity) {
  defs::SpeedLevelValues level = defs::DeriveSpeedLevel(speedLevel);
  // Levels from 20 on run `level` sub-steps, but only a damaged file holds a
  // large one: beyond kMaxSubSteps a frame would never end in time (and the
  // counts derived from S would overflow), so it runs that many.
  if (level.subSteps > kMaxSubSteps) level = {kMaxSubSteps, 6.0 * kMaxSubSteps};
  SpeedFactor f;
  f.subSteps = level.subSteps;
  f.subStepsReal = level.subSteps;
  f.maxSpeed = level.maxSpeed / f.subStepsReal;
  f.stageGravity = stageGravity;
  f.gravity = stageGravity / (f.subStepsReal * f.subStepsReal);
  f.fallDelay = 8 * level.subSteps;
  f.subStepsPerTenth = 6 * level.subSteps;
  return f;
}

SpeedFactor SpeedFactor::FromStage(const defs::StageData& stage) {
  return FromLevel(stage.speedLevel, stage.gravity);
}

}  // namespace play
