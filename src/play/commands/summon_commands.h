#pragma once
// The summons: "ブロック召喚" sets blocks into the map or clears them,
// "キャラ召喚" brings characters to life as the summoner's children, and
// "アイテム召喚" places items. Each takes its definition from the common or
// the stage palette and places its objects by the command's formation; each
// acts once per frame while it runs (repetition.h).

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunSummonBlock(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunSummonChara(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunSummonItem(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
