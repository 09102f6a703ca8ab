/*
 * Gathers what the formation placement needs to know about one clone of an attack: launch
 * direction, speed, offset, angle, the boxes involved and the aim point. FormationOfClone reads
 * the settings, the commanding character, its target slots, the running flow and the camera, and
 * changes none of them. Values with a per-clone part grow linearly from clone 0, and mirroring is
 * applied to the finished sum. The caller hands the result to PlaceFormation and launches what
 * comes back.
 */
#include "play/commands/attack_formation.h"

#include <algorithm>

#include "platform/random.h"
#include "play/commands/movement_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

enum AimSubject : int8_t { kAimSubjectTarget = 0, kAimSubjectHero = 1, kAimSubjectSelf = 2 };

FormationBox BoxOf(const Character& c) { return {c.left, c.top, c.width, c.height}; }

// The centre of "落雷" and "包囲": the target in the aim slot, hero 1 or the
// character itself.
const Character* AimSubjectOf(FlowRuntime& runtime, const Character& chara, const flow::cEdShot& def) {
  // An unlisted value falls back to the aim slot, so the result may be null.
  switch (def.aimSubject) {
    case kAimSubjectHero: return runtime.world().Hero1();
    case kAimSubjectSelf: return &chara;
    default: return TargetInSlot(chara, def.aimSlot);
  }
}

// The clone's angle: its own part, mirrored while the character faces
// right, and a random spread on top.
double CloneAngle(const Character& chara, const flow::cEdShot& def, int32_t clone) {
  // With angle 30, 15 per clone and clone 2 this gives 60, mirrored to 300.
  double angle = def.angle + static_cast<double>(def.anglePerClone) * clone;
  if (def.mirrorAngle != 0 && chara.facing == 1) angle = 360 - angle;
  if (def.spread != 0) {
    // A negative spread would reverse the bounds, hence min and max: -20 and 20 both draw from -20
    // to 20. One draw serves the whole clone.
    const int spread = def.spread;
    angle += platform::RandomBetween(std::min(-spread, spread), std::max(-spread, spread));
  }
  return angle;
}

}  // namespace

Character* TargetInSlot(const Character& chara, int32_t slot) {
  if (slot < 0 || slot >= kTargetSlots) return nullptr;
  return chara.flows.targets[static_cast<size_t>(slot)];
}

FormationInput FormationOfClone(FlowRuntime& runtime, const Character& chara, const flow::cEdShot& def,
                                int32_t clone, int32_t width, int32_t height) {
  const GameWorld& world = runtime.world();
  const FlowState* flow = runtime.context().flow;
  // A diagonal input direction stays diagonal for an attack.
  const int32_t resolved = ResolveDirection(def.dir, chara.facing, flow ? flow->startInput : 0, false);
  const bool right = chara.facing == 1;

  FormationInput in;
  in.formation = def.formation;
  in.count = def.count;
  in.param = def.formationParam;
  // One step per 45 degrees, so 90 becomes 2; LaunchDir has to keep that order.
  in.dir = static_cast<LaunchDir>(static_cast<int>(DirectionAngle(resolved) / 45.0));
  // Speeds are stored in tenths: 25 with 5 per clone gives clone 1 a speed of 3.0.
  in.speed = (def.speed + static_cast<double>(def.speedPerClone) * clone) / 10.0;
  in.owner = BoxOf(chara);
  in.ownerFacesRight = right;
  const Character* subject = AimSubjectOf(runtime, chara, def);
  in.subjectPresent = subject != nullptr;
  if (subject) in.subject = BoxOf(*subject);
  in.cameraX = world.scrollX.position;
  in.cameraY = world.scrollY.position;
  in.shotWidth = width;
  in.shotHeight = height;
  in.offsetX = def.offsetX + static_cast<double>(def.offsetXPerClone) * clone;
  in.offsetY = def.offsetY + static_cast<double>(def.offsetYPerClone) * clone;
  if (right && def.mirrorOffsetX != 0) in.offsetX = -in.offsetX;
  if (right && def.mirrorOffsetY != 0) in.offsetY = -in.offsetY;
  in.cloneAngle = CloneAngle(chara, def, clone);
  if (def.aimAtTarget != 0) {
    // An empty aim slot leaves the aim fields at their defaults.
    if (const Character* target = TargetInSlot(chara, def.aimSlot)) {
      in.aim = true;
      in.aimX = target->CentreX();
      in.aimY = target->CentreY();
    }
  }
  in.freeAngle = def.freeAngle != 0;
  in.thunderWithoutInterval = world.Setting(37) != 0;
  return in;
}

}  // namespace play
