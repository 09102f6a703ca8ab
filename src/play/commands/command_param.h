#pragma once
// A command's parameter by position; a position the list lacks reads 0
// (loaded commands always have their type's full list).

#include <cstddef>
#include <cstdint>

#include "flow/flow_record.h"
#include "play/flow/flow_state.h"

namespace play {

inline int32_t CmdParam(const CmdState& cmd, size_t i) {
  return i < cmd.def->param.size() ? cmd.def->param[i] : 0;
}

}  // namespace play
