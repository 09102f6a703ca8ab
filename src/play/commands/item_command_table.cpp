/*
 * Runs the commands of an item, mostly by passing them to the executors of the flow command table.
 * Two item types have a run of their own, which takes precedence. RunItemCommand returns 1 after a
 * stage clear and 0 otherwise, so its caller can tell the two apart.
 */
#include "play/commands/item_command_table.h"

#include "flow/cmd_types.h"
#include "platform/log.h"
#include "play/commands/command_table.h"
#include "play/commands/flow_commands.h"
#include "play/commands/stage_commands.h"
#include "play/flow/flow_state.h"

namespace play {
namespace {

int FlowChangeFromItem(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  RunFlowChange(runtime, chara, cmd);
  return 0;
}

int StageClearFromItem(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  RunStageClear(runtime, chara, cmd);
  return 1;
}

std::array<ItemCommandEntry, flow::kItemTypeCount> BuildTable() {
  std::array<ItemCommandEntry, flow::kItemTypeCount> t{};
  for (int type = 0; type < flow::kItemTypeCount; ++type) {
    t[type].itemType = type;
    // Type 0 stays 0 in both numberings; the others shift, so item type 1 is flow type 16.
    t[type].flowType = type == 0 ? 0 : type + flow::kItemTypeOffset;
  }
  // The constants are flow numbers, so the offset is taken off to get the item index.
  t[flow::kCmdFlowControl - flow::kItemTypeOffset].run = FlowChangeFromItem;
  t[flow::kCmdStageClear - flow::kItemTypeOffset].run = StageClearFromItem;
  return t;
}

}  // namespace

const std::array<ItemCommandEntry, flow::kItemTypeCount>& ItemCommandTable() {
  static const std::array<ItemCommandEntry, flow::kItemTypeCount> table = BuildTable();
  return table;
}

int RunItemCommand(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cFlowCmd& def = *cmd.def;
  const int flowType = def.FlowType();
  if (flowType < 0) {
    platform::Trace("item command of type %d (list %d) is not in the item command table; ignored", def.type,
                    def.listKind);
    return 0;
  }
  if (def.listKind != 0) {
    // Indexed by the item's own type, not by flowType.
    const ItemCommandEntry& entry = ItemCommandTable()[static_cast<size_t>(def.type)];
    if (entry.run != nullptr) return entry.run(runtime, chara, cmd);
  } else if (flowType == flow::kCmdStageClear) {
    // A flow-numbered command in an item's list runs as its flow command.
    return StageClearFromItem(runtime, chara, cmd);
  }
  // Reached when no special run applies; a wait has no executor and does nothing here.
  const CommandEntry* flowEntry = CommandFor(flowType);
  if (flowEntry != nullptr && flowEntry->run != nullptr) flowEntry->run(runtime, chara, cmd);
  return 0;
}

}  // namespace play
