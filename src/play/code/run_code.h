#pragma once
// "コードの実行": runs a command's code for the character whose flow runs it.

#include <string_view>

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

// Evaluates `code` on behalf of `chara`. An error is shown in the error box
// (an empty target slot ends it without a message) and gives false; what was
// assigned before it stays. A change of the character's own HP or SP starts
// its gauge animation.
bool RunCode(FlowRuntime& runtime, std::string_view code, Character& chara);

// The executor of "コードの実行" (command type 37): runs the command's text.
void RunCodeCommand(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
