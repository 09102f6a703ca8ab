// The velocity moves: "直線移動", "地上折り返し移動", "円移動", "突撃移動",
// "誘導移動", "画面外回避移動", "移動の無効化", "向き変更", and the preparation
// every move gets when its flow is installed.

#include "play/commands/movement_commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flow/flow_enums.h"
#include "play/commands/move_common.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

constexpr double kTiny = 1e-8;

int32_t FacingRequestOf(int32_t resolved) {
  if (resolved == kDirLeft || resolved == kDirUpLeft || resolved == kDirDownLeft) return kTurnLeft;
  if (resolved == kDirRight || resolved == kDirUpRight || resolved == kDirDownRight) return kTurnRight;
  return kNoTurn;
}

// A horizontal speed within kTiny of zero counts as purely vertical, so rounding residue cannot
// turn the character.
int32_t FacingRequestOfVelocity(double vx) {
  if (vx < -kTiny) return kTurnLeft;
  if (vx > kTiny) return kTurnRight;
  return kNoTurn;
}

// Relies on the four diagonal codes being numbered next to each other.
bool Diagonal(int32_t resolved) { return resolved >= kDirUpLeft && resolved <= kDirDownRight; }

// The velocity of "方向で指定".
void DirectionVelocity(const Character& c, int32_t resolved, double angle, double speed, double& vx, double& vy) {
  // Without an extra angle the exact unit step is used, free of trigonometric rounding.
  if (angle == 0) {
    double dx = 0;
    double dy = 0;
    DirectionStep(resolved, dx, dy);
    // A walker goes a diagonal at its full horizontal speed.
    if (!c.flying && Diagonal(resolved)) dx = dx > 0 ? 1 : -1;
    vx = dx * speed;
    vy = c.flying ? dy * speed : 0;
    return;
  }
  // With an extra angle a walker keeps only the horizontal share: left plus 60 degrees at speed 4
  // gives vx -2.
  const double a = (DirectionAngle(resolved) + angle) * std::numbers::pi / 180.0;
  vx = -std::cos(a) * speed;
  vy = c.flying ? -std::sin(a) * speed : 0;
}

// The offset from the character's centre to the target point of "目標座標で指定".
void TargetPointOffset(FlowRuntime& rt, const Character& c, const flow::cEdMove& m, double tx, double ty, double& dx,
                       double& dy) {
  const GameWorld& w = rt.world();
  const double cx = c.CentreX();
  const double cy = c.CentreY();
  const double margin = static_cast<double>(kMapMargin) * kBlockDots;
  // The target is measured from where the character was placed (0), from its present centre (1),
  // from the map's corner inside the margin (2), or from the visible screen's corner (other
  // values). The last two aim 16 dots right of and below the given point.
  switch (m.coordKind) {
    case 0:
      dx = c.flows.status.placedLeft + c.width / 2.0 + tx - cx;
      dy = c.flows.status.placedTop + c.height / 2.0 + ty - cy;
      break;
    case 1:
      dx = tx;
      dy = ty;
      break;
    case 2:
      dx = margin + tx + 16 - cx;
      dy = margin + ty + 16 - cy;
      break;
    default:
      dx = tx + 16 - (cx - w.scrollX.position);
      dy = ty + 16 - (cy - w.scrollY.position);
      break;
  }
  // An unused axis is zeroed before the distance is taken, so it affects neither the speed split
  // nor the arrival time.
  if (m.useX == 0) dx = 0;
  if (m.useY == 0) dy = 0;
}

// Runs once, on the move's first sub-step; the velocity found here is then kept, so a target point
// is not aimed at again.
void StartLinearMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const flow::cEdMove& m = MoveOf(cmd);
  CmdScratch& s = cmd.scratch;
  const double speed = cmd.prepared.speed;
  s.angle = ResolveAngle(m, c);
  ResolveTargetOffset(m, c, s.targetX, s.targetY);
  if (m.mode == 0) {
    const int32_t d = ResolveDirection(m.dir, c.facing, rt.context().flow ? rt.context().flow->startInput : 0, !c.flying);
    DirectionVelocity(c, d, s.angle, speed, s.vx, s.vy);
    s.facingRequest = FacingRequestOf(d);
    return;
  }
  double dx = 0;
  double dy = 0;
  TargetPointOffset(rt, c, m, s.targetX, s.targetY, dx, dy);
  const double r = std::sqrt(dx * dx + dy * dy);
  s.vx = s.vy = 0;
  // A zero distance would divide by zero. A lock applies after the split, so the other axis does
  // not speed up: offsets 30 and 40 at speed 5 give 3 and 4, and locking X leaves 4.
  if (r > 0) {
    s.vx = m.lockX != 0 ? 0 : dx / r * speed;
    s.vy = m.lockY != 0 ? 0 : dy / r * speed;
  }
  s.facingRequest = FacingRequestOfVelocity(s.vx);
  if (m.endOnArrival != 0 && speed != 0) {
    // Only whole steps count, so the move ends at or just short of the point: 50 dots at 4 per
    // sub-step is 12 steps, or 48 dots. The cap keeps a tiny speed from overflowing the integer.
    const double steps = std::floor(r / std::fabs(speed));
    cmd.remaining = static_cast<int32_t>(std::min(steps, 2147483647.0));
    // Nearer than one step, moving at all would overshoot, so the used axes stand still. The
    // facing request is already set and still turns the character.
    if (cmd.remaining < 1 && m.stopAtTarget != 0) {
      if (m.useX != 0 && m.lockX == 0) s.vx = 0;
      if (m.useY != 0 && m.lockY == 0) s.vy = 0;
    }
  }
}

}  // namespace

void PrepareMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  if (!cmd.def->move) return;
  const flow::cEdMove& m = *cmd.def->move;
  const SpeedFactor& sf = rt.world().speed;
  const int32_t clone = c.flows.clone;
  cmd.prepared.speed = sf.PerSubStep(m.speed + static_cast<double>(m.speedPerClone) * clone);
  if (m.inertia != 0) cmd.prepared.inertiaLimit = sf.PerSubStep(m.inertiaMax);
  cmd.prepared.turn = m.dir;
  // Other move types stop here with their speed set. The circle move reads the distance fields as
  // an end angle and works out its own timing in PrepareCircleMove.
  const int type = cmd.def->FlowType();
  if (type != flow::kCmdLinearMove && type != flow::kCmdGroundTurnMove && type != flow::kCmdChargeMove &&
      type != flow::kCmdAvoidOffscreenMove && type != flow::kCmdHomingMove) {
    return;
  }
  double distance = m.distance + static_cast<double>(m.distancePerClone) * clone;
  if (m.distanceUnit == 0) distance *= 16;
  // Timing 1 keeps the duration and derives the speed: 160 dots in 40 sub-steps is 4. Timing 2
  // keeps the speed and derives the duration: 100 dots at 3 is 33 sub-steps.
  if (m.timing == 1) {
    if (cmd.duration != 0) cmd.prepared.speed = distance / cmd.duration;
  } else if (m.timing == 2 && cmd.prepared.speed != 0) {
    double d = std::trunc(distance / cmd.prepared.speed);
    // Speed and distance of opposite signs give a negative duration, which becomes positive unless
    // setting 41 is on: 160 at -4 is 40.
    if (d < 0 && rt.world().Setting(41) == 0) d = -d;
    cmd.duration = static_cast<int32_t>(std::clamp(d, -2147483648.0, 2147483647.0));
  }
}

void PrepareHomingMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  PrepareMove(rt, c, cmd);
  if (!cmd.def->move) return;
  const flow::cEdMove& m = *cmd.def->move;
  // A homing move uses its radius fields as a delay in frames: 5 frames of 4 sub-steps make 20.
  cmd.prepared.homingDelay = (m.radius + m.radiusPerClone * c.flows.clone) * rt.world().speed.subSteps;
}

void PrepareCircleMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  // Has to come first, since it fills in the speed that serves as the default turning rate below.
  PrepareMove(rt, c, cmd);
  if (!cmd.def->move) return;
  const flow::cEdMove& m = *cmd.def->move;
  const double S = rt.world().speed.subStepsReal;
  const int32_t clone = c.flows.clone;
  const bool startsRight = c.flows.status.startFacing == 1;
  // The radius is held to 0 to 20 units of 16 dots, so 25 becomes 320 dots.
  cmd.prepared.radius = std::clamp<int32_t>(m.radius + m.radiusPerClone * clone, 0, 20) * 16.0;
  const double mirror = startsRight && m.mirrorX != 0 ? 180 : 0;
  // Phases are kept in degrees times S, the sub-step factor, so RunCircleMove divides by S before
  // taking a cosine.
  const double start = (mirror + m.angle + static_cast<double>(m.anglePerClone) * clone) * S;
  const double end = (mirror + m.distance + static_cast<double>(m.distancePerClone) * clone) * S;
  cmd.prepared.startPhase = start;
  int32_t turn = m.dir;
  // Only the fixed senses 0 and 1 are mirrored here, and both mirror flags together cancel out.
  // Senses 2 and 3 depend on the facing while the move runs.
  if (startsRight && (turn == 0 || turn == 1)) {
    if (m.mirrorX != 0) turn ^= 1;
    if (m.mirrorY != 0) turn ^= 1;
  }
  cmd.prepared.turn = turn;
  const double span = m.angle < m.distance ? end - start : start - end;
  double omega = cmd.prepared.speed;
  // The rate is in degrees per sub-step. Timing 0 derives it from the duration, so 360 degrees in
  // 120 sub-steps is 3; timing 1 derives the duration from the rate, and fabs keeps that positive
  // for a backward rate.
  if (m.timing == 0) {
    omega = cmd.duration != 0 ? span / cmd.duration / S : 0;
  } else if (m.timing == 1 && omega != 0) {
    cmd.duration = static_cast<int32_t>(std::fabs(std::trunc(span / omega / S)));
  }
  cmd.prepared.omega = omega;
}

void RunLinearMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const flow::cEdMove& m = MoveOf(cmd);
  CmdScratch& s = cmd.scratch;
  if (!s.started) {
    StartLinearMove(rt, c, cmd);
    s.started = true;
  } else if (c.flows.status.facingFixed != 0 && m.followTurn != 0 && s.lastFacing >= 0 && c.facing != s.lastFacing &&
             (m.mode == 0 || rt.world().Setting(56) != 0)) {
    // A "向き変更" turned the character: the move turns with it.
    s.vx = -s.vx;
    // Both axes reverse, so a slanted move goes back along its own line: -3, 4 becomes 3, -4. The
    // stored facing request is left alone, as ApplyMove ignores it while the facing is fixed.
    s.vy = -s.vy;
  }
  if (!c.flying) s.vy = 0;
  double vx = s.vx;
  double vy = s.vy;
  // Locks act on local copies, so the stored velocity stays whole. This also brings them to moves
  // by direction, which StartLinearMove does not lock.
  if (rt.world().Setting(53) == 0) {
    if (m.lockX != 0) vx = 0;
    if (m.lockY != 0) vy = 0;
  }
  ApplyMove(rt, c, cmd, vx, vy, s.facingRequest);
  // Taken after ApplyMove, so that a turn made by this move is not mistaken for one made by
  // another command.
  s.lastFacing = c.facing;
}

void RunGroundTurnMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  if (c.flying) return;
  const double u = c.DirectionSign() * cmd.prepared.speed;
  // While knocked back the character keeps walking and does not look for walls or ledges.
  if (c.knockbackX != 0 || c.knockbackY != 0) {
    ApplyMove(rt, c, cmd, u, 0, kNoTurn, true);
    return;
  }
  double vx = u;
  int32_t request = kNoTurn;
  CharacterStatus& st = c.flows.status;
  if (st.sideContact) {
    request = c.facing == 1 ? kTurnLeft : kTurnRight;
    vx = -u;
    Character* carrier = c.riding ? rt.FindCharacter(c.carrierId) : nullptr;
    if (carrier != nullptr && !carrier->removed) {
      const double d = carrier->left - st.riddenCarrierLeftBefore;
      // After a side contact the walker heads back and takes on the carrier's motion d, doubled
      // when the carrier moves away from the faced side. Facing right with u 3, d -2 gives -7 and
      // d 2 gives -1.
      vx = (c.facing == 1 && d < 0) || (c.facing == 0 && d > 0) ? 2 * d - u : d - u;
    }
    // Cleared once used, so one contact turns the walker once.
    st.sideContact = false;
  } else {
    BlockMap& map = rt.world().map;
    // Looks just below the feet, held to the map's last row. Ground under only one side means a
    // ledge on the other, and the walker turns to the supported side; with both or neither
    // supported it goes on.
    const int32_t row = std::min(CellOf(c.bottom + 1.1), map.rows() - 1);
    const bool leftSolid = map.KindAt(map.IndexOf(c.ColumnLeft(), row), c.faction) != kPassable;
    const bool rightSolid = map.KindAt(map.IndexOf(c.ColumnRight(), row), c.faction) != kPassable;
    if (leftSolid && !rightSolid) request = kTurnLeft;
    if (rightSolid && !leftSolid) request = kTurnRight;
    // A negative speed walks backwards, so facing the ledge is what leads away from it, unless
    // setting 58 is on.
    if (cmd.prepared.speed < 0 && rt.world().Setting(58) == 0 && request != kNoTurn) {
      request = request == kTurnLeft ? kTurnRight : kTurnLeft;
    }
  }
  // The turn is forced past a fixed facing. At a ledge vx was taken before the turn, so this
  // sub-step still moves the old way.
  ApplyMove(rt, c, cmd, vx, 0, request, true);
}

void RunCircleMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const CmdPrepared& p = cmd.prepared;
  if (p.radius == 0) return;
  const flow::cEdMove& m = MoveOf(cmd);
  CmdScratch& s = cmd.scratch;
  const double S = rt.world().speed.subStepsReal;
  if (!s.started) {
    s.phaseX = s.phaseY = p.startPhase;
    s.started = true;
  }
  int32_t turn = p.turn;
  // Read again on each sub-step, so turning the character during the move reverses the circle.
  if (m.dir == 2) turn = c.facing == 1 ? 1 : 0;
  if (m.dir == 3) turn = c.facing == 1 ? 0 : 1;
  const double toRad = std::numbers::pi / 180.0;
  const double full = 360 * S;
  double vx = 0;
  double vy = 0;
  if (m.lockX == 0) {
    // The speed along a circle is rate in radians times radius: 3 degrees at radius 160 is about
    // 8.4 dots, leftwards at phase 0. A locked axis does not advance its phase, which is why there
    // are two.
    vx = -p.omega * toRad * p.radius * std::cos(s.phaseX / S * toRad);
    s.phaseX += p.omega * S;
    if (s.phaseX >= full) s.phaseX -= full;
  }
  if (c.flying && m.lockY == 0) {
    // The two offsets give opposite vertical signs. With a positive rate, a move starting
    // leftwards at phase 0 then bends down for turn 1 and up for turn 0. A walker skips this part
    // and just swings sideways.
    const double e = turn == 1 ? 90 : 270;
    vy = -p.omega * toRad * p.radius * std::cos((s.phaseY / S + e) * toRad);
    s.phaseY += p.omega * S;
    if (s.phaseY >= full) s.phaseY -= full;
  }
  ApplyMove(rt, c, cmd, vx, vy, kNoTurn);
}

namespace {

// An out-of-range slot falls to the nearest valid one. A dead target counts as none.
Character* LiveTarget(Character& c, int32_t slot) {
  Character* t = c.flows.targets[static_cast<size_t>(std::clamp(slot, 0, kTargetSlots - 1))];
  return t != nullptr && !t->dead ? t : nullptr;
}

void StartChargeMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const flow::cEdMove& m = MoveOf(cmd);
  CmdScratch& s = cmd.scratch;
  s.vx = s.vy = 0;
  s.facingRequest = kNoTurn;
  s.angle = ResolveAngle(m, c);
  ResolveTargetOffset(m, c, s.targetX, s.targetY);
  Character* t = LiveTarget(c, m.targetSlot);
  // The zero velocity and missing turn set above tell RunChargeMove to do nothing. The search is
  // not repeated, so a target appearing later is not charged.
  if (t == nullptr) return;
  const double v = cmd.prepared.speed;
  const double aimX = t->CentreX() + s.targetX;
  const double aimY = t->CentreY() + s.targetY;
  if (c.flying) {
    const double dx = aimX - c.CentreX();
    const double dy = aimY - c.CentreY();
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 0) {
      s.vx = dx / r * v;
      s.vy = dy / r * v;
    }
    s.facingRequest = FacingRequestOfVelocity(s.vx);
  } else {
    if (m.lockX == 0) {
      // A walker ignores height and goes at full speed to the target's side; level with it, it
      // goes left.
      if (c.CentreX() >= aimX) {
        s.vx = -v;
        s.facingRequest = kTurnLeft;
      } else {
        s.vx = v;
        s.facingRequest = kTurnRight;
      }
    }
    GameWorld& w = rt.world();
    // A target carried along by the scroll would draw away from a character that is not, so the
    // scroll speed is added.
    if (!c.carriedByScroll && t->carriedByScroll && w.Setting(29) != 0 && w.scrollX.MovingSpeed() != 0) {
      s.vx += w.scrollX.MovingSpeed();
    }
  }
  if (s.angle != 0) {
    const double deg = std::numbers::pi / 180.0;
    if (rt.world().Setting(45) == 0) {
      // Adding 180 makes the heading count from left, as DirectionAngle does: straight right gives
      // 180, and an extra 90 sends a flyer down. The heading is cut to whole degrees first, and
      // the facing still follows the unrotated aim.
      const double theta = std::trunc(std::atan2(s.vy, s.vx) * 180 / std::numbers::pi + 180) + s.angle;
      s.vx = -v * std::cos(theta * deg);
      if (c.flying) s.vy = -v * std::sin(theta * deg);
    } else {
      const double theta = std::trunc(std::atan2(s.vx, s.vy) * 180 / std::numbers::pi + 90) + s.angle;
      s.vx = v * std::cos(theta * deg);
      if (c.flying) s.vy = -v * std::sin(theta * deg);
    }
  }
}

}  // namespace

void RunChargeMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  CmdScratch& s = cmd.scratch;
  if (!s.started) {
    StartChargeMove(rt, c, cmd);
    s.started = true;
  }
  if (!c.flying) s.vy = 0;
  if (s.vx == 0 && s.vy == 0 && s.facingRequest == kNoTurn) return;  // no target: nothing moves
  ApplyMove(rt, c, cmd, s.vx, s.vy, s.facingRequest);
}

void RunHomingMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const flow::cEdMove& m = MoveOf(cmd);
  CmdScratch& s = cmd.scratch;
  if (!s.started) {
    ResolveTargetOffset(m, c, s.targetX, s.targetY);
    s.started = true;
  }
  // Looked up again on each sub-step, so the move follows its target and pauses while there is
  // none.
  Character* t = LiveTarget(c, m.targetSlot);
  if (t == nullptr) return;
  double aimX = t->CentreX() + s.targetX;
  double aimY = t->CentreY() + s.targetY;
  const int32_t delay = cmd.prepared.homingDelay;
  if (delay > 0) {
    // The aim is the older of two samples. With a delay of 20, samples fall on sub-steps 0, 20 and
    // 40; the first serves up to 39, then the second takes over. The count starts at 0, so there
    // is a sample before front() is read.
    if (s.subSteps % delay == 0) {
      s.samples.emplace_back(aimX, aimY);
      if (s.samples.size() > 2) s.samples.pop_front();
    }
    aimX = s.samples.front().first;
    aimY = s.samples.front().second;
  }
  ++s.subSteps;
  const double v = cmd.prepared.speed;
  const double dx = aimX - c.CentreX();
  const double dy = c.flying ? aimY - c.CentreY() : 0;
  const double r = std::sqrt(dx * dx + dy * dy);
  // Already at the aim there is no direction to take, and dividing by r would fail.
  if (r <= 0) return;
  const double vx = dx / r * v;
  const double vy = dy / r * v;
  ApplyMove(rt, c, cmd, vx, vy, FacingRequestOfVelocity(vx));
}

void RunAvoidOffscreenMove(FlowRuntime& rt, Character& c, CmdState& cmd) {
  const flow::cEdMove& m = MoveOf(cmd);
  // A direction taken from the keys has no fixed inward side, so the command does nothing.
  if (m.dir == kDirInput) return;
  const int32_t d = ResolveDirection(m.dir, c.facing, 0, false);
  const bool left = d == kDirLeft || d == kDirUpLeft || d == kDirDownLeft;
  const bool right = d == kDirRight || d == kDirUpRight || d == kDirDownRight;
  const bool up = d == kDirUp || d == kDirUpLeft || d == kDirUpRight;
  const bool down = d == kDirDown || d == kDirDownLeft || d == kDirDownRight;
  const GameWorld& w = rt.world();
  const double v = cmd.prepared.speed;
  const double X0 = w.scrollX.position;
  const double Y0 = w.scrollY.position;
  const double screenLeft = c.left - X0;
  const double screenRight = c.right - X0;
  const double screenTop = c.top - Y0;
  const double screenBottom = c.bottom - Y0;
  double vx = 0;
  double vy = 0;
  // At rest, the move acts only when the character is nearly or wholly past the edge opposite its
  // direction: going left, its left side must be beyond 608, which is 640 less 32. The horizontal
  // scroll alone picks the branch for both axes.
  if (w.scrollX.MovingSpeed() == 0) {
    if (left && screenLeft > 608) vx = -v;
    if (right && screenRight < 32) vx = v;
    if (up && screenTop > 448) vy = -v;
    if (down && screenBottom < 32) vy = v;
  } else {
    const double cx = w.scrollX.speed;
    const double cy = w.scrollY.speed;
    const double EX = w.scrollX.viewMax;
    const double EY = w.scrollY.viewMax;
    // In a moving view the limits widen by the scroll speed plus one, and the scroll speed is
    // added so the approach on screen stays v: scroll 2 and v 4 give a limit of 605 and a vx of
    // -2. Near the map's ends nothing is added.
    if (left && screenLeft > 608 - std::fabs(cx + 1) && X0 > 0 && cx + X0 <= EX - 640) vx = cx - v;
    if (right && screenRight < std::fabs(cx + 1) + 32 && cx + X0 > 0 && X0 < EX - 640) vx = cx + v;
    if (up && screenTop > 448 - std::fabs(cy + 1) && Y0 > 0 && cy + Y0 <= EY - 480) vy = cy - v;
    if (down && screenBottom < std::fabs(cy + 1) + 32 && cy + Y0 > 0 && Y0 < EY - 480) vy = cy + v;
  }
  if (!c.flying) vy = 0;
  ApplyMove(rt, c, cmd, vx, vy, kNoTurn);
}

// Clears what earlier commands gave in this sub-step; a move that runs afterwards can still add
// its own.
void RunCancelMove(FlowRuntime&, Character& c, CmdState&) {
  c.moveX = c.moveY = 0;
  c.inertiaX = c.inertiaY = 0;
  c.knockbackX = c.knockbackY = 0;
  c.motionStopped = true;
  c.flows.status.screenFixedX = false;
  c.flows.status.screenFixedY = false;
}

// Works only while the facing is fixed. A linear move with followTurn notices the change and
// reverses.
void RunTurn(FlowRuntime& rt, Character& c, CmdState& cmd) {
  if (c.flows.status.facingFixed == 0) return;
  if (rt.world().counters.subStepIndex > 1) return;  // once a frame, on its first sub-step
  const int32_t how = cmd.def->param.empty() ? 0 : cmd.def->param[0];
  if (how == 0) {
    c.facing = 0;
  } else if (how == 1) {
    c.facing = 1;
  } else if (how >= 2 && how <= 9) {
    // Values 2 to 9 are pairs for four target slots, even towards and odd away: 5 means away from
    // slot 1. Unlike LiveTarget, this accepts a dead target. Equal centres count as the target
    // being on the left.
    const Character* t = c.flows.targets[static_cast<size_t>((how - 2) / 2)];
    if (t == nullptr) return;
    const bool towards = how % 2 == 0;
    const bool targetRight = t->CentreX() > c.CentreX();
    c.facing = (targetRight == towards) ? 1 : 0;
  } else if (how == 10 || how == 11) {
    const int32_t side = c.flows.status.lastBlockSide;
    // The subtraction swaps sides, which relies on the stored side being 0 or 1 like the facing.
    c.facing = how == 10 ? side : 1 - side;
  }
}

}  // namespace play
