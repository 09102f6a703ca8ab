#pragma once
// "アレンジ": an arrangement changes one parameter of the next command that
// starts, by an operator and a variable, and the change stays in the
// character's copy of that command.

#include <vector>

#include "flow/flow_record.h"
#include "play/flow/flow_state.h"

namespace play {

class FlowRuntime;
struct Character;

// Keeps the arrangement for the next command: of the running flow, or of
// the item's command list running on the character when no flow is.
void RunArrange(FlowRuntime& runtime, Character& chara, CmdState& cmd);

// Applies each arrangement in order to `cmd` (started by `chara`) and
// empties the list. An arrangement whose type, position or variable does
// not fit changes nothing.
void ApplyArrangements(FlowRuntime& runtime, Character& chara, std::vector<Arrangement>& pending,
                       flow::cFlowCmd& cmd);

}  // namespace play
