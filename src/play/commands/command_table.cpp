/*
 * Maps each flow-numbering type to the function that runs it and the one that prepares it when a
 * flow is installed. BuildTable first gives every slot a placeholder that traces and takes no
 * time, then overwrites the types that have an entry of their own. CommandTable builds this once
 * and shares it read-only, and CommandFor is the range-checked lookup on top of it. An entry's
 * position in the array is its type number, so a lookup needs no search.
 */
#include "play/commands/command_table.h"

#include "flow/cmd_types.h"
#include "platform/log.h"
#include "play/code/run_code.h"
#include "play/commands/arrange_command.h"
#include "play/commands/attack_commands.h"
#include "play/commands/effect_command.h"
#include "play/commands/effect_commands.h"
#include "play/commands/flow_commands.h"
#include "play/commands/message_command.h"
#include "play/commands/movement_commands.h"
#include "play/commands/picture_command.h"
#include "play/commands/presentation_commands.h"
#include "play/commands/screen_colour_command.h"
#include "play/commands/stage_commands.h"
#include "play/commands/status_commands.h"
#include "play/commands/summon_commands.h"
#include "play/flow/flow_state.h"

namespace play {
namespace {

// A command whose behaviour later work builds: it leaves a trace line and
// takes no time.
void NotYetBuilt(FlowRuntime&, Character&, CmdState& cmd) {
  // The label is read without a range check, which holds because this function is reached through
  // a table entry whose index is the same flow type.
  platform::Trace("flow command %d (%s) is not built yet", cmd.def->FlowType(), flow::kCmdTypes[cmd.def->FlowType()].label);
  // With no time remaining, the flow doesn't wait on a command that does nothing.
  cmd.remaining = 0;
}

// Works in two passes, so that a type added to the numbering without a line of its own below still
// gets a callable placeholder and shows up in the trace, not as a silent null.
std::array<CommandEntry, flow::kCmdTypeCount> BuildTable() {
  std::array<CommandEntry, flow::kCmdTypeCount> t{};
  for (int type = 0; type < flow::kCmdTypeCount; ++type) {
    // Set in this pass alone; the lambda below leaves it as it is.
    t[type].type = type;
    t[type].status = CmdStatus::NotYetBuilt;
    t[type].run = NotYetBuilt;
  }
  // The type is used as an index without a check, so it must be one of the numbering's constants.
  // A second call for the same type would replace the first.
  auto set = [&t](int type, CmdStatus status, CmdExecutor run, CmdExecutor prepare) {
    t[type].status = status;
    // Null is a legal value here: a wait has nothing to run but still needs PrepareMove at
    // installation, while a loop has neither function.
    t[type].run = run;
    t[type].prepare = prepare;
  };
  set(flow::kCmdNone, CmdStatus::NoExecutor, nullptr, nullptr);
  set(flow::kCmdWait, CmdStatus::NoExecutor, nullptr, PrepareMove);
  set(flow::kCmdLinearMove, CmdStatus::Built, RunLinearMove, PrepareMove);
  set(flow::kCmdGroundTurnMove, CmdStatus::Built, RunGroundTurnMove, PrepareMove);
  set(flow::kCmdCircleMove, CmdStatus::Built, RunCircleMove, PrepareCircleMove);
  set(flow::kCmdChargeMove, CmdStatus::Built, RunChargeMove, PrepareMove);
  set(flow::kCmdHomingMove, CmdStatus::Built, RunHomingMove, PrepareHomingMove);
  set(flow::kCmdAvoidOffscreenMove, CmdStatus::Built, RunAvoidOffscreenMove, PrepareMove);
  set(flow::kCmdCancelMove, CmdStatus::Built, RunCancelMove, PrepareMove);
  set(flow::kCmdTurn, CmdStatus::Built, RunTurn, nullptr);
  set(flow::kCmdJump, CmdStatus::Built, RunJump, PrepareJump);
  set(flow::kCmdWarp, CmdStatus::Built, RunWarp, PrepareMove);
  // Flow operations and the stage as a whole.
  set(flow::kCmdFlowControl, CmdStatus::Built, RunFlowControl, nullptr);
  set(flow::kCmdStageClear, CmdStatus::Built, RunStageClear, nullptr);
  set(flow::kCmdGameWait, CmdStatus::Built, RunGameWait, nullptr);
  set(flow::kCmdTakeItem, CmdStatus::Built, RunTakeItem, nullptr);
  // The attack and summon commands.
  set(flow::kCmdShot, CmdStatus::Built, RunShot, nullptr);
  set(flow::kCmdSword, CmdStatus::Built, RunSword, nullptr);
  set(flow::kCmdSummonBlock, CmdStatus::Built, RunSummonBlock, nullptr);
  set(flow::kCmdSummonChara, CmdStatus::Built, RunSummonChara, nullptr);
  set(flow::kCmdSummonItem, CmdStatus::Built, RunSummonItem, nullptr);
  // Targets and statuses.
  set(flow::kCmdSetTarget, CmdStatus::Built, RunSetTarget, nullptr);
  set(flow::kCmdStatus, CmdStatus::Built, RunChangeStatus, nullptr);
  set(flow::kCmdStatus2, CmdStatus::Built, RunChangeStatus2, nullptr);
  set(flow::kCmdVanish, CmdStatus::Built, RunVanish, nullptr);
  // Code over variables and statuses.
  set(flow::kCmdCode, CmdStatus::Built, RunCodeCommand, nullptr);
  // Presentation: pictures, animations, backgrounds, sound and music.
  set(flow::kCmdGraphic, CmdStatus::Built, RunChangeGraphic, nullptr);
  set(flow::kCmdAnimeSet, CmdStatus::Built, RunChangeAnimeSet, nullptr);
  set(flow::kCmdAnime, CmdStatus::Built, RunPlayAnime, nullptr);
  set(flow::kCmdBackground, CmdStatus::Built, RunChangeBackground, nullptr);
  set(flow::kCmdScreenColour, CmdStatus::Built, RunScreenColour, nullptr);
  set(flow::kCmdSound, CmdStatus::Built, RunPlaySoundEffect, nullptr);
  set(flow::kCmdMusic, CmdStatus::Built, RunPlayMusic, nullptr);
  // Pictures shown by the flows.
  set(flow::kCmdPicture, CmdStatus::Built, RunShowPicture, nullptr);
  // "アレンジ": changes a parameter of the next command.
  set(flow::kCmdArrange, CmdStatus::Built, RunArrange, nullptr);
  // Messages and value displays.
  set(flow::kCmdMessage, CmdStatus::Built, RunMessage, nullptr);
  // Loops are expanded when flows are installed; at run time one does nothing.
  set(flow::kCmdLoop, CmdStatus::NoExecutor, nullptr, nullptr);
  // Effect animations placed by commands.
  set(flow::kCmdEffect, CmdStatus::Built, RunPlayEffect, nullptr);
  // The character and screen effects.
  set(flow::kCmdCharaEffect, CmdStatus::Built, RunCharaEffect, nullptr);
  set(flow::kCmdScreenEffect, CmdStatus::Built, RunScreenEffect, nullptr);
  return t;
}

}  // namespace

// The table is built on the first call, and the language guarantees that this happens once even if
// several threads arrive together. The reference stays valid until the program ends, so callers
// may keep pointers to entries.
const std::array<CommandEntry, flow::kCmdTypeCount>& CommandTable() {
  static const std::array<CommandEntry, flow::kCmdTypeCount> table = BuildTable();
  return table;
}

const CommandEntry* CommandFor(int flowType) {
  // The check must come before the cast, as a negative type turned into size_t would become a huge
  // index. Negative types do occur: FlowType() can return one for an item command.
  if (flowType < 0 || flowType >= flow::kCmdTypeCount) return nullptr;
  // A non-null entry may still have a null run or prepare, so callers test the function pointer as
  // well as the entry.
  return &CommandTable()[static_cast<size_t>(flowType)];
}

}  // namespace play
