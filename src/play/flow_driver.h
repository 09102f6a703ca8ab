#pragma once
// What the simulation asks of the flow runtime: installing a character's
// flows, firing triggers (the physics fires them too, through EventSink),
// stepping the flows once per sub-step, the per-frame reset, the appearance
// conditions, and forgetting a character that leaves the stage.

#include <memory>

#include "play/block_map.h"
#include "play/flow/flow_runtime.h"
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
  // Empties every target slot that points at `c`.
  virtual void Forget(Character& c) = 0;
};

// The flow runtime of the stage as the simulation's driver.
class RuntimeFlowDriver : public FlowDriver {
 public:
  explicit RuntimeFlowDriver(GameWorld& world, FlowResources resources = {}) : runtime_(world, std::move(resources)) {}
  FlowRuntime& runtime() { return runtime_; }

  void FireTrigger(Character& c, int trigger, Character* other, int selector) override {
    runtime_.FireTrigger(c, trigger, other, selector);
  }
  bool Holds(const std::vector<flow::cCond>& conditions, int8_t mode) override {
    return runtime_.Holds(conditions, mode);
  }
  void InstallDefinitionFlows(Character& c) override { runtime_.InstallFlows(c, c.def.flows, false); }
  bool StepFlows(Character& c, bool dying) override { return runtime_.StepFlows(c, dying); }
  void ResetFrameFlags(Character& c) override { runtime_.ResetFrameFlags(c); }
  void Forget(Character& c) override { runtime_.ForgetCharacter(c); }

 private:
  FlowRuntime runtime_;
};

}  // namespace play
