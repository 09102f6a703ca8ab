#pragma once
// The commands that act on the stage as a whole: "ステージクリア" ends it as
// cleared and leaves the next part for the front end, "ゲームウエイト" holds
// the game, "アイテムの取得" runs an item's commands on hero 1.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunStageClear(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunGameWait(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunTakeItem(FlowRuntime& runtime, Character& chara, CmdState& cmd);

// Where "ステージクリア" sends the game next (param[0]).
enum NextPartKind : int {
  kNextStage = 0,
  kPartByNumber = 1,
  kPartByPath = 2,
  kWorldClear = 3,
};

}  // namespace play
