#pragma once
// The repetition of the attack and summon commands: while such a command
// runs it acts on the first sub-step of every frame (a command of time 0
// acts once, whatever the sub-step), and every time it acts it plays its
// sound. The sword is the exception: it is swung once, when its command
// starts, and the command lasts as long as the swing.

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

// Whether the command acts in this sub-step; when it does, its sound plays
// (with `onScreenSound` only while the character is on the screen).
bool ActsThisSubStep(FlowRuntime& runtime, const Character& chara, const CmdState& cmd);
// The command's sound (with `onScreenSound` only while the character is on
// the screen).
void PlayCommandSound(FlowRuntime& runtime, const Character& chara, const CmdState& cmd);

}  // namespace play
