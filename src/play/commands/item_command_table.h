#pragma once
// The commands of items (the item numbering): one entry per item type, each
// running the operation of the flow command of that type + 15, except type 1
// ("フローの変更"), which has an operation of its own. Item commands take no
// time; each runs once and returns what the item's command list does next:
// 0 go on, 1 the stage was cleared (only "ステージクリア").

#include <array>
#include <cstdint>

#include "flow/flow_enums.h"

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

using ItemExecutor = int (*)(FlowRuntime& runtime, Character& chara, CmdState& cmd);

struct ItemCommandEntry {
  int32_t itemType = 0;
  int32_t flowType = 0;           // the flow command whose operation it runs (0: none)
  ItemExecutor run = nullptr;     // its own operation; else the flow command's executor
};

const std::array<ItemCommandEntry, flow::kItemTypeCount>& ItemCommandTable();

// Runs an item's command once by its type; a type outside the item numbering
// does nothing. Returns 0, or 1 for a stage clear.
int RunItemCommand(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
