#pragma once
// A running stage for the flow tests: the world of a text-drawn stage, the
// flow runtime as the physics' event sink and the blocks' appearance test,
// characters added to it, and frames stepped in the order of the play step
// (per-frame reset, then per sub-step: "常時", the flows, the motion).

#include <memory>
#include <string>
#include <vector>

#include "data/system_data.h"
#include "flow/cmd_types.h"
#include "flow/flow_enums.h"
#include "flow/flow_record.h"
#include "input/input_record.h"
#include "play/flow/flow_runtime.h"
#include "play/play_fixture.h"
#include "play/world.h"

namespace play::test {

struct FlowWorld {
  GameWorld world;
  data::SystemData system;
  std::unique_ptr<FlowRuntime> runtime;

  explicit FlowWorld(const std::vector<std::string>& rows, int level = 1, double gravity = 0.4,
                     FlowResources resources = {}) {
    world.stage = StageFromRows(rows, level, gravity);
    world.system = &system;
    runtime = std::make_unique<FlowRuntime>(world, std::move(resources));
    world.BuildGeometry(runtime.get());
    world.map.SetAppearanceTest(runtime.get());
    world.commonVariables.assign(10, 0);
    world.stageVariables.assign(10, 0);
  }

  int S() const { return world.speed.subSteps; }

  // A character whose box has its top-left at stage dot (x, y).
  Character& Add(double x, double y, bool hero = false, int32_t movementType = kWalk, int32_t facing = 0) {
    auto c = std::make_unique<Character>(CharaAt(x, y, hero, movementType));
    c->id = world.nextCharacterId++;
    c->facing = facing;
    c->flows.status.startFacing = facing;
    c->flows.status.placedLeft = c->left;
    c->flows.status.placedTop = c->top;
    c->hp = c->maxHp = 10;
    c->flows.charVars.assign(10, 0);
    Character& ref = *c;
    (hero ? world.heroes : world.charas).push_back(std::move(c));
    return ref;
  }

  void Install(Character& c, const std::vector<flow::cFlow>& flows) { runtime->InstallFlows(c, flows, false); }

  // "常時" and the flows of one character, without its motion.
  void FlowsOnly(Character& c) {
    runtime->FireTrigger(c, flow::kTriggerAlways, nullptr, 0);
    runtime->StepFlows(c, false);
  }

  // One sub-step of one character: triggers and flows, then its motion.
  void SubStep(Character& c) {
    c.moveX = 0;
    if (c.flying) c.moveY = 0;
    c.motionStopped = false;
    c.frictionOnX = c.frictionOnY = true;
    FlowsOnly(c);
    test::Step(world, c);
  }


  // One frame of every character: the per-frame reset, then S sub-steps.
  void Frame(bool withMotion = true) {
    for (auto& h : world.heroes) runtime->ResetFrameFlags(*h);
    for (auto& c : world.charas) runtime->ResetFrameFlags(*c);
    for (int i = 1; i <= S(); ++i) {
      world.counters.subStepIndex = i;
      ++world.counters.subStepCounter;
      for (auto& h : world.heroes) withMotion ? SubStep(*h) : FlowsOnly(*h);
      for (auto& c : world.charas) withMotion ? SubStep(*c) : FlowsOnly(*c);
    }
    ++world.counters.playFrames;
  }

  // The input of player slot 0 for the next frame.
  void Input(uint16_t directions, uint16_t buttons) {
    input::InputRecord& in = world.inputs[0];
    input::SetInputWords(in, {directions, buttons});
    input::UpdateHistory(in);
    input::UpdateEvents(in);
  }
};

// Commands and flows written in a line.
inline flow::cFlowCmd Cmd(int type, int16_t time = 0, int8_t noWait = 0) {
  flow::cFlowCmd c;
  c.type = static_cast<int8_t>(type);
  c.time = time;
  c.noWait = noWait;
  flow::ResizeParams(c.param, static_cast<size_t>(std::max(0, flow::ParamCountOf(0, c.type))));
  return c;
}

inline flow::cFlowCmd MoveCmd(int type, int16_t time = 10) {
  flow::cFlowCmd c = Cmd(type, time);
  c.move = std::make_unique<flow::cEdMove>();
  return c;
}

inline flow::cFlow Flow(std::vector<flow::cFlowCmd> cmds, int8_t trigger = flow::kTriggerAlways) {
  flow::cFlow f;
  f.trigger = trigger;
  f.cmds = std::move(cmds);
  return f;
}

}  // namespace play::test
