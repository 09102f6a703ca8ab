#pragma once
// The attack commands: "ショット" fires the formations of its clones,
// "ソード" swings a sword of its sword type. Both act once per frame while
// they run (the repetition of repetition.h).

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunShot(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunSword(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
