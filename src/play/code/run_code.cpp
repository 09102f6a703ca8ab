/*
 * Runs a piece of code for one character and turns the evaluator's outcome into what follows on
 * the stage: an error box, a bad index report, nothing at all, or gauge animations for changed HP
 * and SP.
 */
#include "play/code/run_code.h"

#include "data/at.h"
#include "platform/log.h"
#include "play/code/code_evaluator.h"
#include "play/code/stage_code_objects.h"
#include "play/flow/flow_runtime.h"
#include "play/status/hit_points.h"
#include "play/world.h"

namespace play {

bool RunCode(FlowRuntime& runtime, std::string_view code, Character& chara) {
  // Taken before evaluation, since the code writes straight into the character and the old values
  // are gone afterwards.
  const int32_t hpBefore = chara.hp;
  const int32_t spBefore = chara.sp;
  StageCodeObjects objects(runtime, chara);
  CodeOptions options;
  options.rightOperandStays = runtime.world().Setting(49) != 0;
  const CodeResult result = EvaluateCode(code, objects, options);
  switch (result.outcome) {
    case CodeOutcome::kDone: break;
    case CodeOutcome::kError: platform::ShowErrorBox(result.message); return false;
    case CodeOutcome::kStopped: return false;
    case CodeOutcome::kMissingOperand:
      data::ReportBadIndex('V', result.badIndex, result.operandCount, sizeof(int32_t));
      return false;
  }
  // The gauge gets the old value and the signed change: HP 50 brought to 30 passes 50 and -20.
  if (chara.hp != hpBefore) StartGaugeAnimation(chara.hpGauge, hpBefore, chara.maxHp, chara.hp - hpBefore);
  if (chara.sp != spBefore) StartGaugeAnimation(chara.spGauge, spBefore, chara.maxSp, chara.sp - spBefore);
  return true;
}

void RunCodeCommand(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  if (cmd.def != nullptr) RunCode(runtime, cmd.def->text, chara);
}

}  // namespace play
