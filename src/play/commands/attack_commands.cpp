#include "play/commands/attack_commands.h"

#include <algorithm>

#include "data/databases.h"
#include "flow/flow_record.h"
#include "play/commands/attack_formation.h"
#include "play/commands/object_limits.h"
#include "play/commands/repetition.h"
#include "play/flow/flow_runtime.h"
#include "play/shots/launch.h"
#include "play/world.h"

namespace play {
namespace {

constexpr int32_t kShotCell = 16;

LaunchRules RulesOf(const GameWorld& world) {
  return LaunchRules::For(world.speed, world.stage, world.databases ? &world.databases->swordTypes : nullptr);
}

// Launches one attack object for the character and hands it to the stage.
void Add(FlowRuntime& runtime, const Character& chara, AttackKind kind, const flow::cEdShot& def,
         const LaunchParams& params, const LaunchRules& rules) {
  GameWorld& world = runtime.world();
  if (world.shots.size() >= kMaxLiveShots) return;
  Shot shot = Launch(chara, kind, def, params, rules);
  const FlowState* flow = runtime.context().flow;
  shot.flowSerial = flow ? flow->serial : -1;
  world.AddShot(std::move(shot));
}

// The firing character's box and those of the characters it aims at are
// brought up to date first; heroes keep theirs.
void RefreshBoxes(Character& chara, const flow::cEdShot& def) {
  if (!chara.isHero) chara.RefreshBox();
  for (const int32_t slot : {int32_t{def.aimSlot}, int32_t{def.targetSlot}}) {
    Character* target = TargetInSlot(chara, slot);
    if (target && !target->isHero) target->RefreshBox();
  }
}

}  // namespace

void RunShot(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  if (!cmd.def->shot || !ActsThisSubStep(runtime, chara, cmd)) return;
  const flow::cEdShot& def = *cmd.def->shot;
  RefreshBoxes(chara, def);
  const LaunchRules rules = RulesOf(runtime.world());
  const int32_t side = kShotCell * std::max<int32_t>(def.scale, 1);
  GameWorld& world = runtime.world();
  for (int32_t clone = 0; clone <= def.clones && world.shots.size() < kMaxLiveShots; ++clone) {
    const FormationInput in = FormationOfClone(runtime, chara, def, clone, side, side);
    for (const FormationShot& placed : PlaceFormation(in)) {
      LaunchParams p;
      p.x = placed.x;
      p.y = placed.y;
      p.velocityX = placed.velocityX;
      p.velocityY = placed.velocityY;
      p.life = def.life + def.lifePerClone * clone;
      p.range = def.range + def.rangePerClone * clone;
      p.cloneIndex = static_cast<int16_t>(clone);
      Add(runtime, chara, AttackKind::Shot, def, p, rules);
    }
  }
}

void RunSword(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  // The command lasts as long as the sword's animation, and that one sword
  // is swung through it: a new sword on every frame would lay every frame of
  // the animation over the others and hit the same character once a frame.
  if (!cmd.def->shot || cmd.remaining != cmd.duration) return;
  PlayCommandSound(runtime, chara, cmd);
  // The sword takes its place beside the character at its first step.
  LaunchParams p;
  p.x = chara.left;
  p.y = chara.top;
  Add(runtime, chara, AttackKind::Sword, *cmd.def->shot, p, RulesOf(runtime.world()));
}

}  // namespace play
