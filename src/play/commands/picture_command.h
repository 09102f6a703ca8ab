#pragma once
// "ピクチャーの表示": shows a picture of the project's picture list on the
// stage, replaces or removes an addressed one, or removes them all; a
// waiting one holds the game while it shows and goes when the hold ends.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunShowPicture(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
