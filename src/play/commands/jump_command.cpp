// "ジャンプ": a hero's jump follows its jump key (fixed, held or
// speed-dependent height); other characters jump when they are ready.

#include <algorithm>

#include "play/commands/movement_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

int32_t Param(const CmdState& cmd, size_t i) { return i < cmd.def->param.size() ? cmd.def->param[i] : 0; }

enum JumpKind : int32_t { kFixedHeight = 0, kHeldHeight = 1, kSpeedHeight = 2 };

void HeroJump(FlowRuntime& rt, Character& c, CmdState& cmd) {
  if (c.flying) return;
  GameWorld& w = rt.world();
  const SpeedFactor& sf = w.speed;
  const int32_t kind = Param(cmd, 0);
  const int32_t holdTime = Param(cmd, 1);
  CmdScratch& s = cmd.scratch;
  if (c.jumpBanned) {
    // On a floor that forbids jumping no jump starts, and one still rising
    // is cut short as on a release of the key.
    if (c.jumpRising && c.moveY < 0) {
      c.moveY *= 0.3;
      c.falling = true;
      c.jumpRising = false;
    }
    ++s.subSteps;
    return;
  }
  if (kind == kSpeedHeight) {
    const double v = std::abs(c.inertiaX);
    const double vMin = Param(cmd, 3) / (10.0 * sf.subStepsReal);
    const double vMax = Param(cmd, 4) / (10.0 * sf.subStepsReal);
    // The command keeps one height: the full one at the upper speed; at
    // the lower speed and below the jump rises half of it.
    const double hMax = Param(cmd, 2);
    const double hMin = hMax / 2;
    double height = hMin;
    if (v >= vMax) {
      height = hMax;
    } else if (v > vMin && vMax > vMin) {
      height = hMin + (hMax - hMin) * (v - vMin) / (vMax - vMin);
    }
    cmd.prepared.jumpVelocity = w.physics ? w.physics->JumpVelocity(height * 16, true) : 0;
  }
  const FlowState* flow = rt.context().flow;
  const bool held = flow == nullptr || rt.FlowKeyHeld(c, *flow);
  if ((kind == kHeldHeight || kind == kSpeedHeight) && !held && c.jumpRising && c.jumpFrames < holdTime &&
      c.moveY < 0) {
    c.moveY *= 0.3;
    c.falling = true;
    c.jumpRising = false;
  }
  if (held) {
    ++c.jumpFrames;
    if (c.jumpFrames >= holdTime && c.jumpRising && (c.moveY < 0 || c.riding)) {
      c.falling = true;
      c.jumpRising = false;
    }
  }
  const bool early = s.subSteps < sf.subSteps;
  if (early && held && (!c.falling || c.riding) && !c.jumpDone && !c.ceilingHit && !c.knockedBack && !s.jumped) {
    double velocity = cmd.prepared.jumpVelocity;
    bool go = true;
    if (c.riding) {
      // From a carrier the jump waits for the frame's last sub-step and is
      // a little stronger.
      go = w.counters.subStepIndex == 0 || w.counters.subStepIndex == sf.subSteps;
      velocity *= 1.02;
    }
    if (go) {
      c.moveY = velocity;
      c.riding = false;
      c.carrierId = -1;
      c.jumpDone = true;
      c.jumpRising = true;
      c.jumpArmed = held;
      c.jumpFrames = 0;
      s.jumped = true;
    }
  }
  ++s.subSteps;
}

void OtherJump(FlowRuntime& rt, Character& c, CmdState& cmd) {
  CmdScratch& s = cmd.scratch;
  if (s.gaveUp) return;
  GameWorld& w = rt.world();
  if (s.jumped) {
    // Landing again while the command runs lets it jump once more.
    if (!c.falling && c.airCount == 0 && c.moveY >= 0 && s.subSteps > 0) s = CmdScratch{};
    ++s.subSteps;
    return;
  }
  const bool ready = !c.falling && !c.ceilingHit && !c.knockedBack && c.airCount == 0;
  if (!ready) {
    if (w.Setting(48) != 0 || ++s.jumpWait > 4 * w.speed.subSteps) s.gaveUp = true;
    return;
  }
  c.moveY = cmd.prepared.jumpVelocity;
  c.falling = true;
  c.riding = false;
  c.carrierId = -1;
  s.jumped = true;
  s.subSteps = 0;
}

}  // namespace

void PrepareJump(FlowRuntime& rt, Character& c, CmdState& cmd) {
  GameWorld& w = rt.world();
  if (!w.physics) return;
  const double height = Param(cmd, 2) * 16.0;
  cmd.prepared.jumpVelocity = w.physics->JumpVelocity(height, c.isHero);
  const int32_t tenths = w.physics->RiseTenths(cmd.prepared.jumpVelocity);
  cmd.def->time = static_cast<int16_t>(std::clamp(tenths, -32768, 32767));
  cmd.duration = cmd.def->time * w.speed.subStepsPerTenth;
}

void RunJump(FlowRuntime& rt, Character& c, CmdState& cmd) {
  if (c.isHero) {
    HeroJump(rt, c, cmd);
  } else {
    OtherJump(rt, c, cmd);
  }
}

}  // namespace play
