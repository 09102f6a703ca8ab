#pragma once
// The commands that choose targets and change statuses: "ターゲットの設定",
// "ステータスの操作", "ステータスの操作2" and "消滅". Each acts once, in the
// sub-step it runs in.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunSetTarget(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunChangeStatus(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunChangeStatus2(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunVanish(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
