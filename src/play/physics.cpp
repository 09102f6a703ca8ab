/*
 * Moves a character by one sub-step along each axis. The callers run MoveX, then ApplyGravity,
 * then MoveY, with DecayKnockback at the end. Each move works knock-back and inertia into the
 * velocity, caps it, shifts the box and checks the bounds, and a hero then drags along an axis
 * that does not scroll by itself. Knockback only stores starting velocities, which later sub-steps
 * spend and wear down. A walker's moveY lasts from one sub-step to the next, unlike moveX, so the
 * two axes treat knock-back differently.
 */
#include "play/physics.h"

#include <algorithm>
#include <cmath>

#include "flow/flow_enums.h"

namespace play {
namespace {

// Moves `v` towards 0 by `step`, stopping at exactly 0.
double TowardsZero(double v, double step) {
  // The moves test for != 0, so the end must be exactly 0: 0.3 less a step of 0.5 gives 0, not
  // -0.2.
  if (v > 0) return std::max(0.0, v - step);
  if (v < 0) return std::min(0.0, v + step);
  return v;
}

double ClampSpeed(double v, double limit) { return std::clamp(v, -limit, limit); }

}  // namespace

double Physics::MapRight() const {
  return std::min<double>(static_cast<double>(scrollX_.cells) * kBlockDots,
                          static_cast<double>(scrollX_.stageMax) + scrollX_.mapEnd);
}

double Physics::MapBottom() const { return static_cast<double>(scrollY_.cells) * kBlockDots; }

int Physics::MoveX(Character& c) {
  const int result = MoveXBeforeY(c);
  c.RefreshBox();
  return result;
}

int Physics::MoveXBeforeY(Character& c) {
  // Knock-back replaces the speed asked for, and the inertia waits unchanged until it is over.
  if (c.knockbackX != 0) {
    c.moveX = c.knockbackX;
  } else if (c.inertiaX != 0) {
    if (c.floorInertiaStep != 0) {
      // A speed-change floor pushes or brakes the inertia in its own direction.
      const double changed = c.inertiaX + (c.inertiaX > 0 ? c.floorInertiaStep : -c.floorInertiaStep);
      // A changed sign means the brake went past zero: 2 with a step of -3 gives -1, so the
      // inertia ends at 0 instead of reversing.
      c.inertiaX = (changed > 0) == (c.inertiaX > 0) ? changed : 0;
    }
    if (c.frictionOnX) c.inertiaX = TowardsZero(c.inertiaX, c.friction);
    c.moveX += c.inertiaX;
  }
  c.moveX = ClampSpeed(c.moveX, speed_.maxSpeed);
  c.left += c.moveX;

  int result = kInside;
  if (c.isHero) {
    // A walking hero stays inside the stage, a flying one on screen.
    const double low = c.flying ? scrollX_.position : scrollX_.stageMin;
    const double high = c.flying ? scrollX_.position + kScreenWidth - c.width : scrollX_.stageMax - c.width;
    // The low bound is applied last, so it wins when the box is wider than the range.
    if (c.left > high) c.left = high;
    if (c.left < low) c.left = low;
  } else {
    const double mapRight = MapRight();
    const double right = c.left + c.width - 1;
    if (c.left < 0) {
      c.left = 0;
      result = kAtMapEdge;
    } else if (right >= mapRight) {
      c.left = mapRight - c.width;
      result = kAtMapEdge;
    } else if (right < scrollX_.stageMin || c.left >= scrollX_.stageMax) {
      result = kOutsideStage;
    } else if (right < scrollX_.position || c.left >= scrollX_.position + kScreenWidth) {
      result = kOutsideView;
    }
    if (result == kAtMapEdge) result = kRemovedX;
  }
  c.right = c.left + c.width - 1;
  if (c.isHero && !scrollX_.autoScroll) scrollX_.Follow(c.left, c.width);
  return result;
}

void Physics::ApplyGravity(Character& c) const {
  if (c.flying || c.riding || c.motionStopped || c.knockbackY < 0) return;
  c.moveY += speed_.gravity;
}

int Physics::MoveY(Character& c) {
  const int result = MoveYBeforeX(c);
  c.RefreshBox();
  return result;
}

int Physics::MoveYBeforeX(Character& c) {
  if (c.knockbackY != 0) {
    if (c.flying) {
      c.moveY += c.knockbackY;
    } else if (c.knockbackY > 0 && c.floorBlock >= 0) {
      c.knockbackY = 0;  // pushed down onto solid ground
    } else {
      // A walker's moveY still holds the last knock-back, so only the change goes in: going from
      // -3 to -2.5 raises moveY by 0.5.
      c.moveY = c.moveY - c.lastKnockbackY + c.knockbackY;
    }
    c.lastKnockbackY = c.knockbackY;
  }
  if (c.flying && c.inertiaY != 0) {
    if (c.frictionOnY) c.inertiaY = TowardsZero(c.inertiaY, c.friction);
    c.moveY += c.inertiaY;
  }
  c.moveY = ClampSpeed(c.moveY, speed_.maxSpeed);
  c.top += c.moveY;

  int result = kInside;
  if (c.isHero && c.flying) {
    const double low = scrollY_.position;
    const double high = scrollY_.position + kScreenHeight - c.height;
    if (c.top > high) c.top = high;
    if (c.top < low) c.top = low;
  } else {
    const double mapBottom = MapBottom();
    const double bottom = c.top + c.height - 1;
    if (c.top < 0) {
      c.top = 0;
      result = kAtMapTop;
    } else if (bottom >= mapBottom) {
      c.top = mapBottom - c.height;
      result = kAtMapBottom;
    } else if (c.top >= scrollY_.stageMax) {
      result = kBelowStage;
    } else if (bottom < scrollY_.stageMin) {
      result = kAboveStage;
    } else if (c.top >= scrollY_.position + kScreenHeight) {
      result = kBelowView;
    } else if (bottom < scrollY_.position) {
      result = kAboveView;
    }
    if (!c.flying && (result == kBelowStage || result == kAtMapBottom)) result = kFellOut;
    if (c.flying && (result == kAtMapTop || result == kAtMapBottom)) result = kRemovedY;
    // A walking hero never rises above the stage; below it, it falls out.
    if (c.isHero && c.top < scrollY_.stageMin) c.top = scrollY_.stageMin;
  }
  if (c.isHero && !scrollY_.autoScroll) scrollY_.Follow(c.top, c.height);
  return result;
}

void Physics::DecayKnockback(Character& c) const {
  const double step = 1.0 / speed_.subStepsReal;
  c.knockbackX = TowardsZero(c.knockbackX, step);
  c.knockbackY = TowardsZero(c.knockbackY, step);
}

void Physics::Knockback(Character& c, int32_t strength, double dirX, double dirY) const {
  const int32_t resist = c.impactResistance;
  // Only the low 8 bits count, so 200 means -56, and a negative strength pushes against the
  // direction. A positive resistance shrinks it towards 0: 15 against 5 leaves 10. The size is
  // capped at 20.
  int32_t s = static_cast<int8_t>(strength);
  if (s > 0) {
    s = std::max(0, std::min(s - resist, 20));
  } else if (s < 0) {
    s = s + resist <= 0 ? std::max(s + resist, -20) : 0;
  }
  const double total = std::fabs(dirX) + std::fabs(dirY);
  if (total <= 0) return;
  const double S = speed_.subStepsReal;
  auto velocityFor = [S](double d) {
    // Solves for the speed that covers 16 dots per unit of d while losing 1/S each sub-step. With
    // S = 3 and d = 11, v is 64 / 6 = 10.67, and its 32 shrinking moves add up to 176 dots.
    const double v = (std::sqrt(1.0 + 128.0 * S * std::fabs(d)) - 1.0) / (2.0 * S);
    return d < 0 ? -v : v;
  };
  const double dx = s * (std::fabs(dirX) / total) * (dirX < 0 ? -1 : 1);
  const double dy = s * (std::fabs(dirY) / total) * (dirY < 0 ? -1 : 1);
  c.knockbackX = velocityFor(dx);
  c.knockbackY = velocityFor(dy);
  constexpr double kEpsilon = 1e-8;
  // Inertia only pauses during knock-back, so an opposing one would drag the character back
  // afterwards.
  if ((c.knockbackX > kEpsilon && c.inertiaX < -kEpsilon) || (c.knockbackX < -kEpsilon && c.inertiaX > kEpsilon)) {
    c.inertiaX = 0;
  }
  // Otherwise a fall at 4 would eat into a push of -5 and leave only -1.
  if ((c.knockbackY > kEpsilon && c.moveY < -kEpsilon) || (c.knockbackY < -kEpsilon && c.moveY > kEpsilon)) {
    c.moveY = 0;
  }
  c.knockedBack = true;
}

double Physics::JumpVelocity(double heightDots, bool hero) const {
  const double g = speed_.gravity;
  // Gravity is added before each move, so the first move is v + g. With g = 1 and 10 dots, v is -5
  // and the moves are -4, -3, -2, -1 and 0.
  double v = (-g - std::sqrt(g * (g + 8.0 * heightDots))) * 0.5;
  if (hero) v *= 0.99 - speed_.stageGravity * 0.025;
  return v;
}

double Physics::RiseTime(double velocity) const { return speed_.subStepsReal - velocity / speed_.gravity; }

int32_t Physics::RiseTenths(double velocity) const {
  // Adding 1 before the cut counts a started tenth as a whole one. With gravity 1, velocity -22
  // and subStepsReal 2, the rise time is 24, which gives 2 + 1 = 3.
  return static_cast<int32_t>(RiseTime(velocity) / speed_.subStepsReal / 6.0 + 1.0);
}

}  // namespace play
