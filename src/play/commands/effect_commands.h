#pragma once
// "キャラエフェクトの実行" and "画面エフェクトの実行": start an entry of the
// project's character-effect list on the commanding character, or of the
// screen-effect list on the whole screen. Parameters: the entry, the
// execution mode (start to end, end to start, there and back) and the repeat
// flag. An entry number outside its list is reported and entry 0 (no effect)
// is used, which ends the running effect.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunCharaEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunScreenEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
