#pragma once
// The commands that act on flows: "フローの操作" starts, ends, pauses,
// resumes, deletes or freezes flows of the commanding character or of a
// target; its item form "フローの変更" adds, replaces or deletes flows of the
// character that took the item.

#include "flow/flow_record.h"

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunFlowControl(FlowRuntime& runtime, Character& chara, CmdState& cmd);
// The item command; on hero 1 it is also kept in the game's progress, so
// that later stages apply it again.
void RunFlowChange(FlowRuntime& runtime, Character& chara, CmdState& cmd);
// The change itself, without keeping it.
void ApplyFlowChange(FlowRuntime& runtime, Character& chara, const flow::cFlowCmd& change);

// Operations of "フローの操作" (param[0]) and the flows they act on (param[1]).
enum FlowOperation : int32_t {
  kFlowStart = 0,
  kFlowEnd = 1,
  kFlowPause = 2,
  kFlowResume = 3,
  kFlowDelete = 4,
  kFlowFreeze = 5,
};
enum FlowSelection : int32_t { kThisFlow = 0, kAllOtherFlows = 1, kFlowsWithId = 2 };
// Modes of "フローの変更" (param[0]).
enum FlowChangeMode : int32_t { kFlowsAdd = 0, kFlowsReplace = 1, kFlowsDelete = 2 };

}  // namespace play
