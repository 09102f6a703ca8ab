#pragma once
// "メッセージ": shows the command's text in a text display of the stage —
// at a position by its mode, for a time, until the stage ends or until the
// advance key, plain or in a message window, with its variable references
// written out (and rewritten while shown) — and can hold the game while the
// message is read. A message with a message ID can be replaced or deleted by
// later messages with the same ID.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void RunMessage(FlowRuntime& runtime, Character& chara, CmdState& cmd);

}  // namespace play
