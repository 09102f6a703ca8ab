/*
 * Unrolls loop commands in place, so that a loop with n = 3 and k = 2 before A, B, C leaves A, B,
 * A, B, C.
 */
#include "play/flow/loop_expansion.h"

#include <algorithm>
#include <iterator>

#include "flow/flow_enums.h"
#include "platform/log.h"

namespace play {

void ExpandLoops(std::vector<flow::cFlowCmd>& cmds) {
  for (;;) {
    auto loop = std::find_if(cmds.begin(), cmds.end(),
                             [](const flow::cFlowCmd& c) { return c.FlowType() == flow::kCmdLoop; });
    if (loop == cmds.end()) return;
    const size_t at = static_cast<size_t>(loop - cmds.begin());
    const int64_t n = loop->param.size() > 0 ? loop->param[0] : 0;
    int64_t k = loop->param.size() > 1 ? loop->param[1] : 0;
    // A loop can repeat no more commands than follow it.
    k = std::min<int64_t>(k, static_cast<int64_t>(cmds.size() - at - 1));
    // n and k are read before this, as erasing invalidates the iterator. Afterwards `at` is the
    // index of the block's first command.
    cmds.erase(loop);
    if (n <= 1 || k <= 0) continue;
    // The block already stands in the list once, so n plays need n - 1 copies.
    int64_t copies = n - 1;
    // Whole copies that still fit: with 100 commands left and k = 100, (65536 - 100) / 100 gives
    // 654.
    const int64_t room = (static_cast<int64_t>(kMaxExpandedCommands) - static_cast<int64_t>(cmds.size())) / k;
    if (copies > room) {
      platform::Trace("loop of %lld repeats cut to %lld: the flow would pass %zu commands",
                      static_cast<long long>(n), static_cast<long long>(std::max<int64_t>(room, 0) + 1),
                      kMaxExpandedCommands);
      copies = std::max<int64_t>(room, 0);
    }
    const std::vector<flow::cFlowCmd> block(cmds.begin() + static_cast<std::ptrdiff_t>(at),
                                            cmds.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(k)));
    std::vector<flow::cFlowCmd> repeated;
    repeated.reserve(block.size() * static_cast<size_t>(copies));
    for (int64_t i = 0; i < copies; ++i) repeated.insert(repeated.end(), block.begin(), block.end());
    cmds.insert(cmds.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(k)),
                std::make_move_iterator(repeated.begin()), std::make_move_iterator(repeated.end()));
  }
}

}  // namespace play
