#pragma once
// Reading a command's parameters: a position past the end of the list reads
// 0 (the list is sized by the command's type when it is read, but an item's
// or a test's command may keep fewer).

#include <cstddef>
#include <cstdint>

#include "flow/flow_record.h"
#include "play/flow/flow_state.h"

namespace play {

inline int32_t ParamOf(const flow::cFlowCmd& cmd, size_t i) { return i < cmd.param.size() ? cmd.param[i] : 0; }
inline int32_t CmdParam(const CmdState& cmd, size_t i) { return ParamOf(*cmd.def, i); }

}  // namespace play
