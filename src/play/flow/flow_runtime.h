#pragma once
// The flow runtime of a running stage: it installs a character's flows,
// fires triggers on them, steps them once per sub-step and runs their
// commands through the command table. It also answers the conditions of
// flows, of commands and of blocks' appearance.
//
// The current character, flow and command that commands read are kept here,
// in the runtime object the stage passes around, and are valid only during a
// firing or a stepping pass.

#include <cstdint>
#include <vector>

#include "data/anime_data.h"
#include "flow/flow_record.h"
#include "play/anime/anime_player.h"
#include "play/block_map.h"
#include "play/character.h"
#include "play/flow/flow_state.h"
#include "play/flow_driver.h"
#include "play/physics.h"

namespace play {

struct GameWorld;

// What the flows need of the project and of how the player was started.
struct FlowResources {
  const std::vector<data::AnimeData>* animes = nullptr;  // the anime list
  AnimeLists animeLists;                                 // its step lists
  bool traceOn = false;        // the trace log is switched on
  bool oldReplayPlayback = false;  // a replay of file version 781 or older is played
};

struct FlowContext {
  Character* chara = nullptr;
  FlowState* flow = nullptr;
  CmdState* cmd = nullptr;
};

class FlowRuntime : public FlowDriver {
 public:
  explicit FlowRuntime(GameWorld& world, FlowResources resources = {});

  GameWorld& world() { return world_; }
  const FlowResources& resources() const { return resources_; }
  const FlowContext& context() const { return context_; }

  // Copies `flows` into the character (appended, or replacing every flow it
  // had) and prepares their run states.
  void InstallFlows(Character& chara, const std::vector<flow::cFlow>& flows, bool append);
  // Copies `flows` into the character before its flow `position` (at the
  // end when that is past the last) and prepares their run states.
  void InsertFlows(Character& chara, const std::vector<flow::cFlow>& flows, size_t position);
  void FireTrigger(Character& chara, int trigger, Character* other, int selector) override;
  // Steps every flow of the character once; true when its HP is 0 or less.
  bool StepFlows(Character& chara, bool dying) override;
  void StartFlow(Character& chara, FlowState& state);
  void EndFlow(FlowState& state, Character& chara);
  void PauseFlow(FlowState& state) { state.paused = true; }
  void ResumeFlow(FlowState& state) { state.paused = false; }
  void FreezeFlow(FlowState& state, Character& chara);
  // Removes flow `index` now, or at the end of the sub-step while the
  // character's own flows are being stepped.
  void DeleteFlow(Character& chara, int32_t index);
  // Marks the flow to be removed when the character's flows have been
  // stepped (the commanding character's own flows: one of them may be the
  // flow that is running the command).
  void DeleteFlowLater(Character& chara, FlowState& state);
  // The animation plays a flow started: removed, or paused and resumed.
  void RemoveFlowAnimes(Character& chara, int32_t serial);
  void PauseFlowAnimes(Character& chara, int32_t serial, bool pause);
  void ResetFrameFlags(Character& chara) override;
  bool ConditionsHold(Character& chara, const std::vector<flow::cCond>& conds, int8_t mode);
  // Runs an item's command list at once: 0, 1 (the stage was cleared) or 2
  // (the character's HP is 0 or less).
  int RunItemCommands(Character& chara, std::vector<flow::cFlowCmd>& cmds) override;
  void ReapplyFlowChanges(Character& hero, const std::vector<flow::cFlowCmd>& changes) override;
  // The held mark of the messages of an item's command list: clear when the
  // list starts, set by each of its messages, so that only the first one
  // opens as a new message.
  bool ItemMessageHeld() const { return itemMessageHeld_; }
  void MarkItemMessageShown() { itemMessageHeld_ = true; }

  // Target slots are weak references: the target knows who holds it.
  void SetTarget(Character& chara, int32_t slot, Character* other);
  // Empties every slot that points at a character that leaves the stage,
  // and the character's own slots.
  void ForgetCharacter(Character& chara);
  // The simulation's names for installing a definition's flows and forgetting a character.
  void InstallDefinitionFlows(Character& chara) override { InstallFlows(chara, chara.def.flows, false); }
  void Forget(Character& chara) override { ForgetCharacter(chara); }

  // A block's appearance conditions, against hero 1.
  bool Holds(const std::vector<flow::cCond>& conds, int8_t mode) override;

  // Variables by scope (0 common, 1 stage, 2 the character's own); an index
  // outside its list goes through the range-tested access.
  int32_t& Variable(Character& chara, int scope, long long index);

  // The direction key (0..9) held now in the input the character is bound
  // to, 0 when none.
  int32_t HeldDirectionKey(const Character& chara) const;
  // Whether the keys that the flow's last key step holds are still held (a
  // flow without key steps counts as held).
  bool FlowKeyHeld(const Character& chara, const FlowState& state) const;
  // Evaluates the flow's key sequence with its edge rule.
  bool KeySequenceHolds(Character& chara, FlowState& state);

  // Any character of the stage by identity (nullptr when it has gone).
  Character* FindCharacter(int32_t id);
  // The character sits inside the camera's view.
  bool OnScreen(const Character& chara) const;

 private:
  bool FlowConditionsHold(Character& chara, FlowState& state);
  bool OneCondition(Character& chara, const flow::cCond& cond);
  bool StepOneFlow(Character& chara, FlowState& state);
  // Applies the flow's pending arrangements to the command as it starts.
  void StartCommand(Character& chara, FlowState& state, CmdState& cmd);
  // Runs the command once; true when that finished it.
  bool RunCommand(Character& chara, CmdState& cmd);
  void PrepareCommand(Character& chara, CmdState& cmd);
  void AddFlows(Character& chara, const std::vector<flow::cFlow>& flows, size_t position, bool added);
  void PlanLeadIns(FlowState& state);
  void EnterDueLeadIns(Character& chara, FlowState& state);
  void MarkGroupEnded(Character& chara, const FlowState& state);
  void RemoveFlowNow(Character& chara, size_t index);

  GameWorld& world_;
  FlowResources resources_;
  FlowContext context_;
  bool itemMessageHeld_ = false;
};

// Whether a command's cell the runtime plans a lead-in for: it has an
// animation and no movement parameters, or movement parameters that keep
// their own animation.
bool HasLeadIn(const flow::cFlowCmd& cmd);

}  // namespace play
