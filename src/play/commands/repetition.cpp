#include "play/commands/repetition.h"

#include "flow/flow_record.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {

bool ActsThisSubStep(FlowRuntime& runtime, const Character& chara, const CmdState& cmd) {
  GameWorld& world = runtime.world();
  const bool acts = cmd.duration == 0 || world.counters.subStepIndex == 1;
  if (!acts) return false;
  const flow::cFlowCmd& def = *cmd.def;
  if (def.sound != 0 && (def.onScreenSound == 0 || runtime.OnScreen(chara))) world.PlaySound(def.sound);
  return true;
}

}  // namespace play
