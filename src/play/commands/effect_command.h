#pragma once
// "エフェクトの実行": starts an effect animation of the project's effect
// list on the stage (effect 0 removes every running one), sized by a
// percentage and placed like a picture; it can hold the game for the
// effect's whole time.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunPlayEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
