#pragma once
// What the movement commands share: their parameters, the resolved angle
// and target offset, and applying a velocity to the character.

#include "flow/ed_move.h"
#include "play/character.h"
#include "play/flow/flow_state.h"

namespace play {

class FlowRuntime;

// The command's movement parameters (the defaults of a new record when it
// has none).
const flow::cEdMove& MoveOf(const CmdState& cmd);

// angle + anglePerClone × clone, mirrored for a character created facing
// right when mirrorAngle is set, reduced below 360.
double ResolveAngle(const flow::cEdMove& m, const Character& chara);
// The target offset in dots, mirrored for a character created facing right.
void ResolveTargetOffset(const flow::cEdMove& m, const Character& chara, double& tx, double& ty);

enum FacingRequest : int32_t { kNoTurn = 0, kTurnLeft = 1, kTurnRight = 2 };

// Turns the character as requested (unless its facing is fixed and the turn
// is not forced, or the move keeps the facing), adds the velocity to the
// move or to the inertia, and marks the character as moved.
void ApplyMove(FlowRuntime& runtime, Character& chara, const CmdState& cmd, double vx, double vy,
               int32_t facingRequest, bool forceTurn = false);

// A unit step of a resolved direction (diagonals 1/√2 on each axis).
void DirectionStep(int32_t resolved, double& dx, double& dy);

}  // namespace play
