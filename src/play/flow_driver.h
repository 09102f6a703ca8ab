#pragma once
// What the simulation asks of the flow runtime: installing a character's
// flows, firing triggers (the physics fires them too, through EventSink),
// stepping the flows once per sub-step, the per-frame reset, the appearance
// conditions, running an item's command list, re-applying hero 1's flow
// changes from earlier stages, and forgetting a character
// that leaves the stage.

#include <vector>

#include "flow/flow_record.h"
#include "play/block_map.h"
#include "play/physics.h"

namespace play {

struct Character;

class FlowDriver : public EventSink, public AppearanceTest {
 public:
  // Installs the flows of the character's own definition.
  virtual void InstallDefinitionFlows(Character& c) = 0;
  // Steps every flow once; true when the character's HP is 0 or less after.
  virtual bool StepFlows(Character& c, bool dying) = 0;
  virtual void ResetFrameFlags(Character& c) = 0;
  // Runs an item's commands on `c` at once: 0, 1 (the stage was cleared) or
  // 2 (stop the sub-steps; also when its HP is 0 or less after a command).
  virtual int RunItemCommands(Character& c, std::vector<flow::cFlowCmd>& cmds) = 0;
  // Applies hero 1's flow changes taken through items in earlier stages
  // ("フローの変更" commands, in order) to its freshly installed flows.
  virtual void ReapplyFlowChanges(Character& hero, const std::vector<flow::cFlowCmd>& changes) = 0;
  // Empties every target slot that points at `c`.
  virtual void Forget(Character& c) = 0;
};

}  // namespace play
