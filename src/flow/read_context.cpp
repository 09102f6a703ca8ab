/*
 * Builds the player's read settings and finds the flow settings behind a general context pointer.
 */
#include "flow/read_context.h"

namespace flow {

FlowReadContext PlayerReadContext(const ProjectLists* lists, bool launchedByEditor, int32_t systemSetting7) {
  FlowReadContext context;
  context.lists = lists;
  context.dropTestOnly = !launchedByEditor && systemSetting7 == 0;
  context.dropNotes = true;
  return context;
}

const FlowReadContext& FlowContextOf(const data::ReadContext* context) {
  static const FlowReadContext kNoProject;
  // Gives null for a null pointer or another kind of context, and both fall back to the default.
  const auto* flow = dynamic_cast<const FlowReadContext*>(context);
  return flow ? *flow : kNoProject;
}

}  // namespace flow
