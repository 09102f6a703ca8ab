/*
 * Queues arrangements and later applies them to a started command. RunArrange packs five
 * parameters into an Arrangement and appends it to a pending list; ApplyArrangements hands each
 * entry to Apply, which looks up the field, fetches the variable and writes the operator's result
 * back into the command. The list is emptied afterwards, so an entry that did not fit is dropped
 * and does not wait for a later command.
 */
#include "play/commands/arrange_command.h"

#include <optional>

#include "data/at.h"
#include "play/commands/arrange_table.h"
#include "play/commands/command_param.h"
#include "play/commands/value_op.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// The operand; none when the variable index does not fit its list (common
// and stage variables start at 1).
std::optional<int64_t> Operand(FlowRuntime& runtime, Character& chara, const Arrangement& a) {
  GameWorld& world = runtime.world();
  const std::vector<int32_t>* list = nullptr;
  int32_t first = 1;
  switch (a.variableKind) {
    case flow::kScopeCommon: list = &world.commonVariables; break;
    case flow::kScopeStage: list = &world.stageVariables; break;
    case flow::kScopeChara:
      list = &chara.flows.charVars;
      first = 0;
      break;
    default: return std::nullopt;
  }
  // The lower bound is tested first, so a negative index never reaches the cast to size_t. With a
  // list of ten, common variables 1 to 9 are accepted, while character variables also take 0.
  if (a.variableIndex < first || static_cast<size_t>(a.variableIndex) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(a.variableIndex)];
}

void Apply(FlowRuntime& runtime, Character& chara, const Arrangement& a, flow::cFlowCmd& cmd) {
  const int type = cmd.FlowType();
  if (type != a.type) return;
  const ArrangeResult field = ArrangeFieldOf(cmd, type, a.position);
  if (field.lookup == ArrangeLookup::Unaddressable) {
    // These moves are listed without positions: any position is outside.
    data::ReportBadIndex('V', a.position, 0, sizeof(int32_t));
    return;
  }
  if (field.lookup != ArrangeLookup::Found) return;
  const std::optional<int64_t> operand = Operand(runtime, chara, a);
  if (!operand) return;
  // Starts from the field's current value, so two arrangements of one field build on each other in
  // list order.
  field.target.Set(ApplyOp(a.op, field.target.Get(), *operand, field.target.range));
}

}  // namespace

void RunArrange(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cFlowCmd& d = *cmd.def;
  const Arrangement a{ParamOf(d, 0), ParamOf(d, 1), ParamOf(d, 2), ParamOf(d, 3), ParamOf(d, 4)};
  FlowState* flow = runtime.context().flow;
  (flow != nullptr ? flow->arrangements : chara.flows.itemArrangements).push_back(a);
}

void ApplyArrangements(FlowRuntime& runtime, Character& chara, std::vector<Arrangement>& pending,
                       flow::cFlowCmd& cmd) {
  for (const Arrangement& a : pending) Apply(runtime, chara, a, cmd);
  pending.clear();
}

}  // namespace play
