/*
 * Carries a character's flows from installation to removal. Installing copies each flow into a
 * FlowState with its loops expanded and its durations worked out; a trigger then starts the flows
 * whose conditions and keys hold, and each stepping pass moves the running ones on by one
 * sub-step, calling the command table for the work. Commands learn whom they act for from
 * context_, which the firing, stepping and item passes save on entry and restore on leaving. A
 * command may change the list being stepped, so deletions and the release of replaced flows wait
 * until the loop over the flows is over.
 */
#include "play/flow/flow_runtime.h"

#include <algorithm>
#include <limits>

#include "data/at.h"
#include "flow/flow_enums.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/commands/arrange_command.h"
#include "play/commands/command_table.h"
#include "play/commands/flow_commands.h"
#include "play/commands/item_command_table.h"
#include "play/flow/loop_expansion.h"
#include "play/world.h"

namespace play {
namespace {

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// StepOneFlow sets messageHeld when such a message finishes and clears it when another kind of
// waiting command starts, so the mark lasts across a run of these messages. The size test must
// come before the reads of param.
bool IsMessageThatHolds(const flow::cFlowCmd& cmd) {
  return cmd.FlowType() == flow::kCmdMessage && cmd.param.size() > 15 && cmd.param[15] == 0 && cmd.param[6] == 0;
}

// Group 0 or less means no group; the upper bound keeps the value a valid index into the group
// arrays.
bool InGroup(int8_t group) { return group > 0 && group < kFlowGroups; }

}  // namespace

FlowRuntime::FlowRuntime(GameWorld& world, FlowResources resources)
    : world_(world), resources_(std::move(resources)) {}

bool HasLeadIn(const flow::cFlowCmd& cmd) { return cmd.anime != 0 && (!cmd.move || cmd.move->ownAnime != 0); }

void FlowRuntime::InstallFlows(Character& chara, const std::vector<flow::cFlow>& flows, bool append) {
  CharacterFlows& f = chara.flows;
  if (!append) {
    for (auto& state : f.states) RemoveFlowAnimes(chara, state->serial);
    if (f.stepping) {
      // Moving the pointers leaves each state at its address, so the references held by the
      // stepping loop stay good. The clear below then drops only empty pointers.
      for (auto& state : f.states) f.retired.push_back(std::move(state));
    }
    f.states.clear();
  }
  AddFlows(chara, flows, f.states.size(), append);
}

void FlowRuntime::InsertFlows(Character& chara, const std::vector<flow::cFlow>& flows, size_t position) {
  AddFlows(chara, flows, std::min(position, chara.flows.states.size()), true);
}

void FlowRuntime::AddFlows(Character& chara, const std::vector<flow::cFlow>& flows, size_t position, bool added) {
  CharacterFlows& f = chara.flows;
  const int64_t perTenth = world_.speed.subStepsPerTenth;
  for (const flow::cFlow& source : flows) {
    auto state = std::make_unique<FlowState>();
    state->def = source;
    // Must come before cmds is sized and linked: each CmdState points into def.cmds, and a later
    // expansion could move those elements.
    ExpandLoops(state->def.cmds);
    state->serial = f.nextFlowSerial++;
    if (added) state->keyWasTrue = state->def.keyLevel == 0;
    state->cmds.resize(state->def.cmds.size());
    for (size_t i = 0; i < state->cmds.size(); ++i) {
      CmdState& cmd = state->cmds[i];
      cmd.def = &state->def.cmds[i];
      cmd.index = static_cast<int32_t>(i);
      // A command with timePerClone 2 and time 5 on clone 3 lasts 2 * 3 + 5 = 11 tenths. The
      // 64-bit product is clamped so that a huge time does not wrap.
      const int64_t tenths = int64_t{cmd.def->timePerClone} * f.clone + cmd.def->time;
      cmd.duration = ClampToInt32(tenths * perTenth);
      PrepareCommand(chara, cmd);
    }
    // Needs the durations of all commands, so it follows the loop.
    PlanLeadIns(*state);
    // Raising position per flow keeps the source order: A and B inserted at 1 into X, Y give X, A,
    // B, Y.
    f.states.insert(f.states.begin() + static_cast<std::ptrdiff_t>(position++), std::move(state));
  }
  for (size_t i = 0; i < f.states.size(); ++i) f.states[i]->index = static_cast<int32_t>(i);
}

void FlowRuntime::PrepareCommand(Character& chara, CmdState& cmd) {
  const CommandEntry* entry = CommandFor(cmd.def->FlowType());
  if (entry != nullptr && entry->prepare != nullptr) entry->prepare(*this, chara, cmd);
}

void FlowRuntime::FireTrigger(Character& chara, int trigger, Character* other, int selector) {
  if (trigger == flow::kTriggerBlockLeft) chara.flows.status.lastBlockSide = 0;
  if (trigger == flow::kTriggerBlockRight) chara.flows.status.lastBlockSide = 1;
  // A firing inside another character's stepping (a command that causes an
  // event) gives the outer pass its context back afterwards.
  const FlowContext outer = context_;
  context_ = {&chara, nullptr, nullptr};
  const bool offerOnce = world_.Setting(36) == 0;
  // Both settings decide how a flow's single offer is spent until ResetFrameFlags reopens it. The
  // early form marks the flow before the other tests, so one that is running or fails the selector
  // spends its offer too; the late form marks it only after those tests.
  const bool offerEarly = offerOnce && world_.Setting(47) != 0;
  // Flows may be added while firing ("ステージ開始前" runs commands); walk by index.
  for (size_t i = 0; i < chara.flows.states.size(); ++i) {
    FlowState& r = *chara.flows.states[i];
    const flow::cFlow& d = r.def;
    if (d.trigger != trigger) continue;
    if (offerEarly) {
      if (r.offered) continue;
      r.offered = true;
    }
    // startedNow outlasts the run itself, so a flow that has already ended still cannot start
    // again before ResetFrameFlags.
    if (r.running || r.paused || r.frozen || r.startedNow) continue;
    // Flows of one group with this trigger exclude each other: the group is closed while one runs
    // and, through groupStarted, until the next flag reset even if that one has ended.
    if (trigger == flow::kTriggerAlways && InGroup(d.group) &&
        (chara.flows.groupRunning[d.group] || chara.flows.groupStarted[d.group])) {
      continue;
    }
    if (selector > 0 && d.flowId != selector) continue;
    if (offerOnce && !offerEarly) {
      if (r.offered) continue;
      r.offered = true;
    }
    context_.flow = &r;
    if (d.takeOther != 0 && other != nullptr) {
      const int32_t slot = std::clamp<int32_t>(d.takeOtherSlot, 0, kTargetSlots - 1);
      Character* before = chara.flows.targets[slot];
      // The slot is filled before the tests so that conditions can look at the other character;
      // when they fail, the former target is put back.
      SetTarget(chara, slot, other);
      if (!FlowConditionsHold(chara, r) || !KeySequenceHolds(chara, r)) {
        SetTarget(chara, slot, before);
        continue;
      }
    } else if (!FlowConditionsHold(chara, r) || !KeySequenceHolds(chara, r)) {
      continue;
    }
    r.startInput = HeldDirectionKey(chara);
    StartFlow(chara, r);
  }
  context_ = outer;
}

void FlowRuntime::StartFlow(Character& chara, FlowState& r) {
  r.running = true;
  r.cursor = 0;
  r.steps = 0;
  r.elapsed = 0;
  r.messageHeld = false;
  for (CmdState& c : r.cmds) c.done = false;
  r.startedNow = true;
  if (r.def.trigger == flow::kTriggerAlways && InGroup(r.def.group)) {
    chara.flows.groupRunning[r.def.group] = true;
    chara.flows.groupStarted[r.def.group] = true;
  }
  // Other flows are only made ready here; their first command starts in the next StepOneFlow.
  if (r.def.trigger != flow::kTriggerBeforeStage || r.cmds.empty()) return;

  // Before the stage starts the flow runs to its end at once: only the
  // commands that take no turn in the flow's time (non-waiting, type 16 on).
  const FlowContext outer = context_;
  context_ = {&chara, &r, nullptr};
  r.breakStep = false;
  for (CmdState& c : r.cmds) {
    if (c.def->FlowType() < flow::kCmdFlowControl || c.def->noWait == 0) continue;
    StartCommand(chara, r, c);
    const bool finished = RunCommand(chara, c);
    if (!finished && resources_.traceOn) {
      platform::ShowErrorBox(platform::Sjis("使用時間0なので、ここにくることはあり得ないはず！"));
    }
    if (r.breakStep) break;
    // Marked done whatever RunCommand returned, as each command gets a single run here; EndFlow
    // below clears any time it had left.
    c.done = true;
  }
  context_ = outer;
  EndFlow(r, chara);
}

bool FlowRuntime::FlowConditionsHold(Character& chara, FlowState& r) {
  if (r.def.conds.empty()) return true;
  // With condLatch set, conditions that have held once are not tested again.
  if (r.def.condLatch != 0 && r.condLatched) return true;
  if (!ConditionsHold(chara, r.def.conds, r.def.condMode)) return false;
  r.condLatched = true;
  return true;
}

// An empty list holds in the all mode and fails in the any mode; an unknown mode fails.
// FlowConditionsHold lets a flow without conditions through before it gets here.
bool FlowRuntime::ConditionsHold(Character& chara, const std::vector<flow::cCond>& conds, int8_t mode) {
  if (mode == flow::kCondModeAll) {
    for (const flow::cCond& c : conds) {
      if (!OneCondition(chara, c)) return false;
    }
    return true;
  }
  if (mode == flow::kCondModeAny) {
    for (const flow::cCond& c : conds) {
      if (OneCondition(chara, c)) return true;
    }
    return false;
  }
  return false;
}

bool FlowRuntime::Holds(const std::vector<flow::cCond>& conds, int8_t mode) {
  Character* hero = world_.Hero1();
  if (hero == nullptr) return false;
  return ConditionsHold(*hero, conds, mode);
}

// While stepping is set, DeleteFlow only marks and InstallFlows retires. The loop walks by index
// because a command may add flows, and a flow added behind the current one is reached in this same
// pass if it is running.
bool FlowRuntime::StepFlows(Character& chara, bool dying) {
  CharacterFlows& f = chara.flows;
  const FlowContext outer = context_;
  context_ = {&chara, nullptr, nullptr};
  f.stepping = true;
  f.movedByCommand = false;
  bool stopped = false;
  for (size_t i = 0; i < f.states.size(); ++i) {
    FlowState& r = *f.states[i];
    if (!r.running) continue;
    if (r.cmds.empty()) {
      EndFlow(r, chara);
      continue;
    }
    if (r.paused || r.frozen) continue;
    if (dying && r.def.trigger != flow::kTriggerDied) continue;
    if (StepOneFlow(chara, r)) EndFlow(r, chara);
    if (chara.removed || (!dying && r.def.trigger != flow::kTriggerDied && chara.hp <= 0)) {
      stopped = true;
      break;
    }
  }
  f.stepping = false;
  // Not earlier: the loop still reads r after StepOneFlow, even when a command has just replaced
  // that flow.
  f.retired.clear();
  context_ = outer;
  // An early stop leaves pending deletions and group endings marked for a later pass.
  if (stopped) return true;
  if (f.deletePending) {
    // Backwards, so that a removal does not shift the flows still to be looked at.
    for (size_t i = f.states.size(); i-- > 0;) {
      if (f.states[i]->deleteMark) RemoveFlowNow(chara, i);
    }
    f.deletePending = false;
  }
  // Comes after the deletions because removing a running flow marks its group too. Until here a
  // group whose flow ended in this pass still counts as running.
  if (f.groupEndedAny) {
    for (int g = 1; g < kFlowGroups; ++g) {
      if (f.groupEnded[g]) {
        f.groupRunning[g] = false;
        f.groupEnded[g] = false;
      }
    }
    f.groupEndedAny = false;
  }
  if (!f.movedByCommand && chara.inertiaX == 0 && chara.inertiaY == 0) {
    f.basePlayer.PlayIfDifferent(chara.flying ? kAnimeFly : kAnimeStand, true);
  }
  return chara.hp <= 0;
}

bool FlowRuntime::StepOneFlow(Character& chara, FlowState& r) {
  context_.flow = &r;
  r.breakStep = false;
  // Before elapsed is raised, so that a plan for sub-step 0 is entered in the flow's first step.
  EnterDueLeadIns(chara, r);
  ++r.elapsed;
  const size_t count = r.cmds.size();
  // The cursor grows while the loop runs: a command that does not wait lets
  // the next one start in the same sub-step.
  for (size_t i = 0; i <= static_cast<size_t>(r.cursor) && i < count; ++i) {
    CmdState& c = r.cmds[i];
    if (c.done) continue;
    if (c.remaining == 0) {
      StartCommand(chara, r, c);
      if (c.def->noWait == 0 && !IsMessageThatHolds(*c.def)) r.messageHeld = false;
    }
    const bool finished = RunCommand(chara, c);
    const bool last = i + 1 == count;
    if (c.def->noWait == 1) {
      if (finished) {
        c.done = true;
        // The last command's end is the flow's end, even if an earlier non-waiting command still
        // has time left.
        if (last) return true;
      }
      // Only the command at the cursor moves it on; an earlier non-waiting one already did so in
      // its first step.
      if (i == static_cast<size_t>(r.cursor)) ++r.cursor;
      if (r.breakStep) return false;
      continue;
    }
    if (finished) {
      c.done = true;
      if (IsMessageThatHolds(*c.def)) r.messageHeld = true;
      if (last) return true;
      ++r.cursor;
      // Leaving here makes the next command start in the next sub-step.
      return false;
    }
    if (r.breakStep) return false;
  }
  if (count > 0 && r.cmds[count - 1].done) return true;
  ++r.steps;
  return false;
}

void FlowRuntime::StartCommand(Character& chara, FlowState& r, CmdState& c) {
  c.remaining = c.duration;
  c.done = false;
  c.scratch = CmdScratch{};
  // Arrange commands are passed over so that several in a row can gather for the next command of
  // another type. The run's length is already set from duration above, so changes to def do not
  // alter it.
  if (c.def->FlowType() != flow::kCmdArrange) ApplyArrangements(*this, chara, r.arrangements, *c.def);
}

bool FlowRuntime::RunCommand(Character& chara, CmdState& c) {
  context_.cmd = &c;
  const int type = c.def->FlowType();
  const CommandEntry* entry = CommandFor(type);
  if (entry == nullptr) {
    platform::Trace("flow command of type %d (list %d) is not in the command table; ignored", c.def->type,
                    c.def->listKind);
  } else if (entry->run != nullptr) {
    entry->run(*this, chara, c);
  }
  // Read after the run, so a change the command made to remaining counts. Durations 0 and 1 both
  // give one run, 3 gives three. An unknown type still uses up its time.
  const int32_t before = c.remaining;
  c.remaining -= 1;
  const bool finished = before <= 1;
  // Zero, not -1, because StepOneFlow takes 0 as not yet started.
  if (finished) c.remaining = 0;
  context_.cmd = nullptr;
  return finished;
}

// Does nothing for a flow that is not running. Zeroing remaining makes the next run start its
// commands afresh; lead-ins already playing are left alone.
void FlowRuntime::EndFlow(FlowState& r, Character& chara) {
  if (!r.running) return;
  r.running = false;
  r.arrangements.clear();
  for (CmdState& c : r.cmds) c.remaining = 0;
  MarkGroupEnded(chara, r);
}

void FlowRuntime::MarkGroupEnded(Character& chara, const FlowState& r) {
  if (!InGroup(r.def.group)) return;
  chara.flows.groupEnded[r.def.group] = true;
  chara.flows.groupEndedAny = true;
}

// Unlike EndFlow it leaves running set, so the flow cannot be triggered again, while StepFlows
// passes over it. Its group is released all the same, so another flow of the group can start.
void FlowRuntime::FreezeFlow(FlowState& r, Character& chara) {
  r.frozen = true;
  if (!r.running) return;
  for (CmdState& c : r.cmds) c.remaining = 0;
  MarkGroupEnded(chara, r);
}

void FlowRuntime::DeleteFlow(Character& chara, int32_t index) {
  CharacterFlows& f = chara.flows;
  if (index < 0 || static_cast<size_t>(index) >= f.states.size()) return;
  if (f.stepping) {
    f.states[static_cast<size_t>(index)]->deleteMark = true;
    f.deletePending = true;
    return;
  }
  RemoveFlowNow(chara, static_cast<size_t>(index));
}

// Marks even outside a stepping pass; the flow then stays until a later StepFlows gets to its
// deletions.
void FlowRuntime::DeleteFlowLater(Character& chara, FlowState& state) {
  state.deleteMark = true;
  chara.flows.deletePending = true;
}

// The erase destroys r, so the group mark, the plays and the context pointer are dealt with first;
// otherwise context_.flow would dangle.
void FlowRuntime::RemoveFlowNow(Character& chara, size_t index) {
  CharacterFlows& f = chara.flows;
  FlowState& r = *f.states[index];
  EndFlow(r, chara);
  RemoveFlowAnimes(chara, r.serial);
  if (context_.flow == &r) context_.flow = nullptr;
  f.states.erase(f.states.begin() + static_cast<std::ptrdiff_t>(index));
  for (size_t i = index; i < f.states.size(); ++i) f.states[i]->index = static_cast<int32_t>(i);
}

// Reopens offers and starts. groupRunning is kept, so a group with a running flow stays closed.
void FlowRuntime::ResetFrameFlags(Character& chara) {
  for (auto& r : chara.flows.states) {
    r->offered = false;
    r->startedNow = false;
  }
  chara.flows.groupStarted.fill(false);
}

int FlowRuntime::RunItemCommands(Character& chara, std::vector<flow::cFlowCmd>& cmds) {
  const FlowContext outer = context_;
  context_ = {&chara, nullptr, nullptr};
  itemMessageHeld_ = false;
  int result = 0;
  for (flow::cFlowCmd& def : cmds) {
    // An item's commands take no time: each runs once, on a state of its own.
    if (def.FlowType() != flow::kCmdArrange) ApplyArrangements(*this, chara, chara.flows.itemArrangements, def);
    CmdState c;
    c.def = &def;
    PrepareCommand(chara, c);
    context_.cmd = &c;
    result = RunItemCommand(*this, chara, c);
    context_.cmd = nullptr;
    if (chara.hp <= 0) {
      result = 2;
      break;
    }
    if (result != 0) break;
  }
  context_ = outer;
  // Matters for an empty list, since the loop has already made this test after each command.
  if (result == 0 && chara.hp <= 0) result = 2;
  return result;
}

void FlowRuntime::ReapplyFlowChanges(Character& hero, const std::vector<flow::cFlowCmd>& changes) {
  for (const flow::cFlowCmd& change : changes) ApplyFlowChange(*this, hero, change);
}

void FlowRuntime::SetTarget(Character& chara, int32_t slot, Character* other) {
  if (slot < 0 || slot >= kTargetSlots) return;
  Character*& held = chara.flows.targets[static_cast<size_t>(slot)];
  const TargetHolder entry{&chara, slot};
  // The old target's back link goes first. Each filled slot thus has one entry, in the holders of
  // the character it points at, which is how ForgetCharacter finds it.
  if (held != nullptr) std::erase(held->flows.holders, entry);
  held = other;
  if (other == nullptr) return;
  auto& holders = other->flows.holders;
  if (std::find(holders.begin(), holders.end(), entry) == holders.end()) holders.push_back(entry);
}

void FlowRuntime::ForgetCharacter(Character& chara) {
  // The slots are emptied directly, not through SetTarget, which would erase from the holders list
  // being walked.
  for (const TargetHolder& h : chara.flows.holders) {
    if (h.holder != nullptr && h.holder->flows.targets[static_cast<size_t>(h.slot)] == &chara) {
      h.holder->flows.targets[static_cast<size_t>(h.slot)] = nullptr;
    }
  }
  chara.flows.holders.clear();
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) SetTarget(chara, slot, nullptr);
}

int32_t& FlowRuntime::Variable(Character& chara, int scope, long long index) {
  std::vector<int32_t>& list = scope == flow::kScopeCommon  ? world_.commonVariables
                               : scope == flow::kScopeStage ? world_.stageVariables
                                                            : chara.flows.charVars;
  if (list.empty()) {
    // Nothing to fall back on: report as the range-tested access does and
    // hand out a scratch value that nothing keeps.
    data::ReportBadIndex('V', index, 0, sizeof(int32_t));
    static thread_local int32_t scratch = 0;
    // Zeroed at each call, so a value written through an earlier reference is not read back. Calls
    // on one thread share this variable.
    scratch = 0;
    return scratch;
  }
  return data::At(list, index);
}

// Heroes are searched first, so a hero wins if an id occurs in both lists.
Character* FlowRuntime::FindCharacter(int32_t id) {
  for (auto& h : world_.heroes) {
    if (h->id == id) return h.get();
  }
  for (auto& c : world_.charas) {
    if (c->id == id) return c.get();
  }
  return nullptr;
}

bool FlowRuntime::OnScreen(const Character& c) const { return play::OnScreen(world_, c); }

}  // namespace play
