/*
 * Decides from a command's duration and the stage's sub-step counter whether it acts now. Asking
 * also plays the sound, so a caller should ask once per sub-step or the sound is requested twice.
 */
#include "play/commands/repetition.h"

#include "flow/flow_record.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {

void PlayCommandSound(FlowRuntime& runtime, const Character& chara, const CmdState& cmd) {
  const flow::cFlowCmd& def = *cmd.def;
  if (def.sound != 0 && (def.onScreenSound == 0 || runtime.OnScreen(chara))) runtime.world().PlayDatabaseSound(def.sound);
}

bool ActsThisSubStep(FlowRuntime& runtime, const Character& chara, const CmdState& cmd) {
  const bool acts = cmd.duration == 0 || runtime.world().counters.subStepIndex == 1;
  if (acts) PlayCommandSound(runtime, chara, cmd);
  return acts;
}

}  // namespace play
