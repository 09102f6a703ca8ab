#include "play/units.h"

#include "defs/stage_data.h"

namespace play {

SpeedFactor SpeedFactor::FromLevel(int32_t speedLevel, double stageGravity) {
  const defs::SpeedLevelValues level = defs::DeriveSpeedLevel(speedLevel);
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
