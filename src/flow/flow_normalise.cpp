// Commands cleaned for the running game after every read.

#include <algorithm>
#include <limits>

#include "flow/cmd_types.h"
#include "flow/flow_record.h"
#include "flow/read_context.h"

namespace flow {
namespace {

// Indices are compared unsigned: a negative index is out of range too.
bool InRange(int64_t index, int32_t size) { return index >= 0 && index < size; }

int32_t SizeOf(const ProjectLists& lists, ParamList list) {
  switch (list) {
    case ParamList::Animations: return lists.animations;
    case ParamList::AnimeSets: return lists.animeSets;
    case ParamList::Effects: return lists.effects;
    case ParamList::CharaEffects: return lists.charaEffects;
    case ParamList::ScreenEffects: return lists.screenEffects;
    case ParamList::Pictures: return lists.pictures;
    case ParamList::Sounds: return lists.sounds;
    case ParamList::Music: return lists.music;
    case ParamList::None: break;
  }
  return 0;
}

void RepairIndices(cFlowCmd& cmd, int flowType, const ProjectLists& lists) {
  if (!InRange(cmd.anime, lists.animations)) cmd.anime = 0;
  if (!InRange(cmd.sound, lists.sounds)) cmd.sound = 0;
  if (flowType < 0) return;
  const ParamList list = kCmdTypes[flowType].param0List;
  if (list != ParamList::None && !cmd.param.empty() && !InRange(cmd.param[0], SizeOf(lists, list))) {
    // An animation set falls back to the first; the others to entry 1.
    cmd.param[0] = list == ParamList::AnimeSets ? 0 : 1;
  }
  if (flowType == kCmdSword && cmd.shot) {
    const int32_t swordTypes = static_cast<int32_t>(lists.swordTimes.size());
    if (!InRange(cmd.shot->moveType, swordTypes)) cmd.shot->moveType = 0;
    // The command lasts as long as the sword's animation. Without any sword
    // type there is nothing to time it by; it keeps its time.
    if (swordTypes > 0) {
      const int64_t total = lists.swordTimes[static_cast<size_t>(cmd.shot->moveType)];
      cmd.time = static_cast<int16_t>(std::clamp<int64_t>(total, std::numeric_limits<int16_t>::min(), 9999));
    }
  }
}

}  // namespace

void NormaliseCommand(cFlowCmd& cmd, const FlowReadContext& context) {
  const int flowType = cmd.FlowType();
  const int32_t keep = ParamCountOf(cmd.listKind, cmd.type);
  // A type outside its numbering keeps its parameters: nothing runs it.
  if (keep >= 0) ResizeParams(cmd.param, static_cast<size_t>(keep));
  if (context.lists) RepairIndices(cmd, flowType, *context.lists);
  for (cFlow& carried : cmd.flows) NormaliseFlow(carried, context);
}

void NormaliseFlow(cFlow& flow, const FlowReadContext& context) {
  for (cFlowCmd& cmd : flow.cmds) NormaliseCommand(cmd, context);
}

void DropTestOnlyFlows(std::vector<cFlow>& flows) {
  flows.erase(std::remove_if(flows.begin(), flows.end(), [](const cFlow& f) { return f.testOnly != 0; }),
              flows.end());
}

}  // namespace flow
