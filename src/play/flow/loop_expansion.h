#pragma once
// "ループ" is resolved when flows are installed: the commands it repeats are
// copied in place and the loop command disappears.

#include <vector>

#include "flow/flow_record.h"

namespace play {

// A flow never grows beyond this many commands by its loops; a loop that
// would pass it repeats only as often as fits (the rest is reported).
inline constexpr size_t kMaxExpandedCommands = 65536;

// Expands the loops of a command list (param[0] the repeat count n,
// param[1] the number k of following commands), the first loop first, until
// none is left; a loop inside a repeated block is expanded once per copy.
void ExpandLoops(std::vector<flow::cFlowCmd>& cmds);

}  // namespace play
