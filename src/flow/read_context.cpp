#include "flow/read_context.h"

namespace flow {
namespace {

FlowReadContext& Current() {
  static FlowReadContext context;
  return context;
}

}  // namespace

FlowReadContext PlayerReadContext(const ProjectLists* lists, bool launchedByEditor, int32_t systemSetting7) {
  FlowReadContext context;
  context.lists = lists;
  context.dropTestOnly = !launchedByEditor && systemSetting7 == 0;
  context.dropNotes = true;
  return context;
}

void SetFlowReadContext(const FlowReadContext& context) { Current() = context; }
const FlowReadContext& GetFlowReadContext() { return Current(); }

ScopedFlowReadContext::ScopedFlowReadContext(const FlowReadContext& context) : previous_(Current()) {
  Current() = context;
}
ScopedFlowReadContext::~ScopedFlowReadContext() { Current() = previous_; }

}  // namespace flow
