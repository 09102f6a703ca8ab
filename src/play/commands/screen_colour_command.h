#pragma once
// "画面の色を変更": hands the command's eight parameters to the stage's
// screen colour, which tints every finished frame.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunScreenColour(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
