// "フローの操作" and "フローの変更".

#include "play/commands/flow_commands.h"

#include <vector>

#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// The character whose flows "指定IDのフロー" acts on: the commanding one or
// the content of a target slot (nullptr for an empty slot).
Character* FlowOwner(Character& chara, int32_t whose) {
  if (whose == 0) return &chara;
  if (whose < 1 || whose > kTargetSlots) return nullptr;
  return chara.flows.targets[static_cast<size_t>(whose - 1)];
}

void Operate(FlowRuntime& rt, Character& commanding, Character& owner, FlowState& f, int32_t operation) {
  switch (operation) {
    case kFlowStart:
      rt.EndFlow(f, owner);
      rt.RemoveFlowAnimes(owner, f.serial);
      rt.StartFlow(owner, f);
      break;
    case kFlowEnd:
      rt.EndFlow(f, owner);
      rt.RemoveFlowAnimes(owner, f.serial);
      break;
    case kFlowPause:
      rt.PauseFlow(f);
      rt.PauseFlowAnimes(owner, f.serial, true);
      break;
    case kFlowResume:
      rt.ResumeFlow(f);
      rt.PauseFlowAnimes(owner, f.serial, false);
      return;
    case kFlowDelete:
      f.breakStep = true;
      // The commanding character's flow may be the one running this command:
      // it goes when the character's flows have been stepped.
      if (&owner == &commanding) {
        rt.DeleteFlowLater(owner, f);
      } else {
        rt.DeleteFlow(owner, f.index);
      }
      return;
    case kFlowFreeze:
      rt.FreezeFlow(f, owner);
      rt.RemoveFlowAnimes(owner, f.serial);
      break;
    default:
      return;
  }
  f.breakStep = true;
}

}  // namespace

void RunFlowControl(FlowRuntime& rt, Character& chara, CmdState& cmd) {
  const flow::cFlowCmd& d = *cmd.def;
  if (d.condList && d.condList->enabled != 0 && !rt.ConditionsHold(chara, d.condList->conds, d.condList->mode)) {
    return;
  }
  FlowState* current = rt.context().flow;
  Character* owner = &chara;
  // Chosen first: deleting a flow of another character renumbers its list.
  std::vector<FlowState*> chosen;
  switch (ParamOf(d, 1)) {
    case kThisFlow:
      if (current != nullptr) chosen.push_back(current);
      break;
    case kAllOtherFlows:
      for (const auto& state : chara.flows.states) {
        if (state.get() != current) chosen.push_back(state.get());
      }
      break;
    case kFlowsWithId: {
      owner = FlowOwner(chara, ParamOf(d, 3));
      if (owner == nullptr) return;
      const int32_t id = ParamOf(d, 2);
      for (const auto& state : owner->flows.states) {
        if (state->def.flowId != 0 && state->def.flowId == id) chosen.push_back(state.get());
      }
      break;
    }
    default:
      return;
  }
  const int32_t operation = ParamOf(d, 0);
  for (FlowState* f : chosen) Operate(rt, chara, *owner, *f, operation);
}

void ApplyFlowChange(FlowRuntime& rt, Character& chara, const flow::cFlowCmd& change) {
  const int32_t mode = ParamOf(change, 0);
  if (mode == kFlowsAdd) {
    rt.InstallFlows(chara, change.flows, true);
    return;
  }
  if (mode != kFlowsReplace && mode != kFlowsDelete) return;
  // ID 0 stands for every flow.
  const int32_t id = ParamOf(change, 1);
  CharacterFlows& f = chara.flows;
  size_t firstDeleted = f.states.size();
  std::vector<FlowState*> doomed;
  for (size_t i = 0; i < f.states.size(); ++i) {
    if (id != 0 && f.states[i]->def.flowId != id) continue;
    if (doomed.empty()) firstDeleted = i;
    doomed.push_back(f.states[i].get());
  }
  // A deletion renumbers the later flows; each is found by its own index.
  for (FlowState* state : doomed) rt.DeleteFlow(chara, state->index);
  if (mode == kFlowsReplace) rt.InsertFlows(chara, change.flows, firstDeleted);
}

void RunFlowChange(FlowRuntime& rt, Character& chara, CmdState& cmd) {
  ApplyFlowChange(rt, chara, *cmd.def);
  GameWorld& w = rt.world();
  if (w.progress != nullptr && &chara == w.Hero1()) w.progress->heroFlowChanges.push_back(*cmd.def);
}

}  // namespace play
