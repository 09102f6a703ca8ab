/*
 * Advances a shot by one sub-step and reports whether it has ended. StepShot first lets the
 * movement type change the travel velocity or the movement, then applies acceleration, adds the
 * travel to the move velocities, and last counts down life and range. Guidance delays are
 * distances, turned into sub-steps by SubStepsToCover and compared with stepCount, which therefore
 * rises only after guidance has run.
 */
#include "play/shots/shot_step.h"

#include <cmath>

#include "play/motion_steps.h"
#include "play/shots/angles.h"
#include "play/shots/steering.h"

namespace play {
namespace {

const Character* TargetFor(const Shot& s, ShotTargets* targets, int32_t factionParam) {
  if (!targets) return nullptr;
  switch (s.guidance) {
    case kAimHero:
    case kHomeHero:
      return targets->Hero1();
    case kAimNearest:
    case kHomeNearest:
    case kHomeNearestAny:
      return targets->NearestOf(factionParam & 7, s.CentreX(), s.CentreY());
    case kAimTarget:
    case kHomeTarget:
      return targets->TargetOf(s.owner, s.ownerTarget);
    default:
      return nullptr;
  }
}

// Turns the travel velocity towards the target's centre at the shot's
// speed; an accelerating shot turns its acceleration with it.
void TurnTowards(Shot& s, const Character& target, const ShotStepContext& k) {
  SteerInput in;
  in.fromX = s.CentreX();
  in.fromY = s.CentreY();
  in.toX = target.CentreX();
  in.toY = target.CentreY();
  in.speed = s.speed;
  in.scrollX = k.scrollX;
  in.scrollY = k.scrollY;
  in.carriedByScroll = s.carriedByScroll;
  in.addScroll = k.steeringAddsScroll;
  Unit2 v;
  if (!SteerTowards(in, v)) return;
  s.travelX = v.x;
  s.travelY = v.y;
  if (s.accelerating) {
    const double dx = in.toX - in.fromX;
    const double dy = in.toY - in.fromY;
    const double length = std::hypot(dx, dy);
    s.accelerationX = s.acceleration * (dx / length);
    s.accelerationY = s.acceleration * (dy / length);
  }
}

// The aiming types keep the target faction in their second parameter, the
// homing types in their third.
void Aim(Shot& s, const ShotStepContext& k) {
  if (s.guidanceDone || s.stepCount < SubStepsToCover(s.guidanceParams[0], s.speed)) return;
  // Set before the lookup, so a shot that finds no target at this moment flies straight on and
  // does not try again.
  s.guidanceDone = true;
  if (const Character* target = TargetFor(s, k.targets, s.guidanceParams[1])) TurnTowards(s, *target, k);
}

void Home(Shot& s, const ShotStepContext& k) {
  if (s.stepCount < SubStepsToCover(s.guidanceParams[0], s.speed)) return;
  const bool endless = s.guidanceParams[1] >= kEndlessHoming;
  // Homing covers a half-open span: with 16 dots to the half block, start 2, end 10 and speed 2,
  // it steers from step 16 up to step 79. At speed 0 both limits are 0, so only endless homing
  // steers.
  if (!endless && s.stepCount >= SubStepsToCover(s.guidanceParams[1], s.speed)) return;
  if (const Character* target = TargetFor(s, k.targets, s.guidanceParams[2])) TurnTowards(s, *target, k);
}

// The wave swings the shot across its travel direction by A · sin(phase):
// each sub-step moves it by the change of that offset.
void Wave(Shot& s, const ShotStepContext& k) {
  const int64_t S = k.speed.subSteps;
  const int64_t turn = 360 * S;
  if (s.stepCount == 0) {
    s.waveAmplitude = s.guidanceParams[0] * static_cast<double>(kHalfBlockDots);
    // The phase counts in 1/S degrees, so adding the parameter once per sub-step turns the wave by
    // that many whole degrees per frame.
    s.waveSpeed = s.guidanceParams[1];
    const int64_t start = s.guidanceParams[2] + (s.facing == 1 ? 0 : 180);
    // A shot facing left starts half a turn later. The double modulo brings negative angles into 0
    // to 359: −30 becomes 330.
    s.wavePhase = ((start % 360 + 360) % 360) * S;
    s.waveAngle = AngleTowards(0, 0, s.travelX, s.travelY) - 90.0;
  }
  const double before = s.waveAmplitude * UnitAt(static_cast<double>(s.wavePhase) / static_cast<double>(S)).y;
  s.wavePhase = ((s.wavePhase + s.waveSpeed) % turn + turn) % turn;
  const double after = s.waveAmplitude * UnitAt(static_cast<double>(s.wavePhase) / static_cast<double>(S)).y;
  const Unit2 swing = VelocityAt(s.waveAngle, after - before);
  // A component that the swing would turn against the travel is stopped instead.
  auto component = [](double travel, double change) {
    // Travel 2 with a swing of −3 returns −2, which cancels out when StepShot adds an
    // unaccelerated travel afterwards.
    if ((travel > 0 && travel + change < 0) || (travel < 0 && travel + change > 0)) return -travel;
    return change;
  };
  s.moveX += component(s.travelX, swing.x);
  if (s.flying) s.moveY += component(s.travelY, swing.y);
}

// The falling shot stops flying: it keeps its vertical speed and gravity
// takes over.
void Fall(Shot& s) {
  if (s.guidanceDone || s.stepCount < SubStepsToCover(s.guidanceParams[0], s.speed)) return;
  s.guidanceDone = true;
  s.movementType = kWalk;
  // Once flying is off, StepShot adds neither travelY nor accelerationY, so the vertical speed is
  // handed over to moveY once; travelX still applies.
  s.flying = false;
  s.blockMode = BlockModeOf(kWalk);
  s.moveY = s.travelY;
  s.travelY = 0;
  s.accelerationY = 0;
}

void RunGuidance(Shot& s, const ShotStepContext& k) {
  switch (s.guidance) {
    case kAimHero:
    case kAimNearest:
    case kAimTarget:
      Aim(s, k);
      break;
    case kHomeHero:
    case kHomeNearest:
    case kHomeTarget:
    case kHomeNearestAny:
      Home(s, k);
      break;
    case kGuideWave:
      Wave(s, k);
      break;
    case kGuideFall:
      Fall(s);
      break;
    default:
      break;
  }
}

void StopAtRange(Shot& s) {
  s.travelX = s.travelY = 0;
  s.accelerating = false;
  s.acceleration = s.accelerationX = s.accelerationY = 0;
  // Homing would otherwise give the halted shot a new velocity. Its life still counts down, and
  // this sub-step's move already holds the old travel, so the halt shows from the next one.
  s.guidance = kGuideStraight;
  s.rangeLimited = false;
}

}  // namespace

double SubStepsToCover(int32_t distanceHbl, double speed) {
  // Avoids dividing by zero; a delay then counts as already over.
  if (speed == 0) return 0;
  return distanceHbl * static_cast<double>(kHalfBlockDots) / std::fabs(speed);
}

bool StepShot(Shot& s, const ShotStepContext& k) {
  StartVelocities(s, k.scrollX, k.scrollY);
  RunGuidance(s, k);
  ++s.stepCount;
  if (s.accelerating) {
    s.travelX += s.accelerationX;
    if (s.flying) s.travelY += s.accelerationY;
  }
  s.moveX += s.travelX;
  if (s.flying) s.moveY += s.travelY;
  if (s.moveX != 0) s.facing = s.moveX > 0 ? 1 : 0;
  if (s.lifeLimited) {
    // Life is tested before it is lowered, range after: a lifeCount of 2 ends the shot in the
    // third sub-step, a rangeCount of 2 in the second.
    if (s.lifeCount <= 0) return true;
    --s.lifeCount;
  }
  if (s.rangeLimited && --s.rangeCount <= 0) {
    if (!s.stopAtRange) return true;
    StopAtRange(s);
  }
  return false;
}

}  // namespace play
