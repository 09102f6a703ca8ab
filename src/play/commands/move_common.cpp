/*
 * Turns the parameters of a movement command into an angle, an offset and a direction, and feeds
 * the resulting velocity into the character. A direction code is first resolved to one of eight
 * fixed directions, which then gives either a unit step or a base angle. ApplyMove comes last and
 * is the only function here that changes the character. Its inertia cap is set while the command
 * is prepared, so that has to happen first.
 */
#include "play/commands/move_common.h"

#include <cmath>

#include "play/commands/movement_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {

const flow::cEdMove& MoveOf(const CmdState& cmd) {
  static const flow::cEdMove defaults;
  return cmd.def != nullptr && cmd.def->move ? *cmd.def->move : defaults;
}

double ResolveAngle(const flow::cEdMove& m, const Character& chara) {
  double a = m.angle + static_cast<double>(m.anglePerClone) * chara.flows.clone;
  if (m.mirrorAngle != 0 && chara.flows.status.startFacing == 1) a = 360 - a;
  // fmod keeps the sign of its dividend, so a mirrored angle can come out negative: 350 plus 20
  // for clone 1 is 370, mirrored -10, and the added 360 makes it 350.
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360;
  return a;
}

void ResolveTargetOffset(const flow::cEdMove& m, const Character& chara, double& tx, double& ty) {
  tx = static_cast<double>(m.targetXBl) * kBlockDots + m.targetXDot;
  ty = static_cast<double>(m.targetYBl) * kBlockDots + m.targetYDot;
  if (chara.flows.status.startFacing == 1) {
    if (m.mirrorX != 0) tx = -tx;
    if (m.mirrorY != 0) ty = -ty;
  }
}

void ApplyMove(FlowRuntime&, Character& chara, const CmdState& cmd, double vx, double vy,
               int32_t facingRequest, bool forceTurn) {
  const flow::cEdMove& m = MoveOf(cmd);
  const bool fixed = chara.flows.status.facingFixed != 0 && !forceTurn;
  if (!fixed && m.keepFacing == 0) {
    if (facingRequest == kTurnLeft) chara.facing = 0;
    if (facingRequest == kTurnRight) chara.facing = 1;
  }
  if (m.inertia == 0) {
    // Added rather than assigned, so moves running in the same sub-step combine.
    chara.moveX += vx;
    chara.moveY += vy;
  } else {
    const double limit = cmd.prepared.inertiaLimit;
    auto feed = [&](double v, double& inertia, bool& frictionOn) {
      // A push against the current inertia is scaled by the brake and leaves friction as it was:
      // inertia 3, push -1 and brake 2 give 1. The cap below then holds the whole sum, including
      // inertia gained elsewhere.
      if ((v > 0 && inertia < 0) || (v < 0 && inertia > 0)) {
        v *= m.brake;
      } else {
        frictionOn = false;
      }
      inertia += v;
      if (inertia > limit) inertia = limit;
      if (inertia < -limit) inertia = -limit;
    };
    feed(vx, chara.inertiaX, chara.frictionOnX);
    feed(vy, chara.inertiaY, chara.frictionOnY);
  }
  if (m.ownAnime == 0) {
    chara.flows.movedByCommand = true;
    chara.flows.basePlayer.PlayIfDifferent(chara.flying ? kAnimeFlyMove : kAnimeWalk, true);
  }
}

void DirectionStep(int32_t resolved, double& dx, double& dy) {
  const double k = 1.0 / std::sqrt(2.0);
  dx = dy = 0;
  switch (resolved) {
    case kDirLeft: dx = -1; break;
    case kDirRight: dx = 1; break;
    case kDirUp: dy = -1; break;
    case kDirDown: dy = 1; break;
    case kDirUpLeft: dx = -k; dy = -k; break;
    case kDirDownLeft: dx = -k; dy = k; break;
    case kDirUpRight: dx = k; dy = -k; break;
    case kDirDownRight: dx = k; dy = k; break;
    default: break;
  }
}

int32_t ResolveDirection(int32_t code, int32_t facing, int32_t inputKey, bool reduceDiagonalInput) {
  const bool right = facing == 1;
  switch (code) {
    case kDirAhead: return right ? kDirRight : kDirLeft;
    case kDirBehind: return right ? kDirLeft : kDirRight;
    case kDirAheadY: return right ? kDirDown : kDirUp;
    case kDirBehindY: return right ? kDirUp : kDirDown;
    case kDirInput: {
      // Keys: 1 left, 2 right, 3 up, 4 down, 5 up-left, 6 down-left, 7 up-right, 8 down-right.
      static constexpr int32_t kByKey[9] = {-1, kDirLeft, kDirRight, kDirUp, kDirDown,
                                            kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight};
      // Without a usable key the character goes the way it faces. The reduction drops the vertical
      // half of a diagonal but keeps plain up and down.
      int32_t d = inputKey >= 1 && inputKey <= 8 ? kByKey[inputKey] : (right ? kDirRight : kDirLeft);
      if (reduceDiagonalInput) {
        if (d == kDirUpLeft || d == kDirDownLeft) d = kDirLeft;
        if (d == kDirUpRight || d == kDirDownRight) d = kDirRight;
      }
      return d;
    }
    default:
      if (code >= kDirLeft && code <= kDirDownRight) return code;
      return right ? kDirRight : kDirLeft;
  }
}

// Degrees count clockwise on screen, starting from left. Callers therefore negate both cosine and
// sine: up is 90, and -sin 90 gives -1, which is upwards.
double DirectionAngle(int32_t resolved) {
  switch (resolved) {
    case kDirLeft: return 0;
    case kDirRight: return 180;
    case kDirUp: return 90;
    case kDirDown: return 270;
    case kDirUpLeft: return 45;
    case kDirDownLeft: return 315;
    case kDirUpRight: return 135;
    case kDirDownRight: return 225;
    default: return 0;
  }
}

}  // namespace play
