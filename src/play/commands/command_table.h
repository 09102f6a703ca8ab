#pragma once
// The command table: one entry per command type of the flow numbering, each
// with the executor that runs it once per sub-step and the preparation it
// needs when a flow is installed. Item commands (the item numbering) reach
// the same entries at their type + 15.
//
// Types whose behaviour is not built yet are in the table as such: running
// one writes a trace line and takes no time.

#include <array>
#include <cstdint>

#include "flow/flow_enums.h"

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

using CmdExecutor = void (*)(FlowRuntime& runtime, Character& chara, CmdState& cmd);

enum class CmdStatus : uint8_t {
  NoExecutor,   // takes only its run time ("ウエイト", no command)
  Built,
  NotYetBuilt,  // writes a trace line and takes no time
};

struct CommandEntry {
  int32_t type = 0;  // flow numbering
  CmdStatus status = CmdStatus::NoExecutor;
  CmdExecutor run = nullptr;
  CmdExecutor prepare = nullptr;  // when the flow is installed
};

const std::array<CommandEntry, flow::kCmdTypeCount>& CommandTable();
// The entry of a flow-numbering type; nullptr outside the table.
const CommandEntry* CommandFor(int flowType);

}  // namespace play
