#pragma once
// The movement commands: they ask the character's motion for a velocity in
// the current sub-step ("ワープ" places it at once), and the preparation
// that fixes their speeds and times when a flow is installed.

#include <cstdint>

namespace play {

class FlowRuntime;
struct Character;
struct CmdState;

void PrepareMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void PrepareCircleMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void PrepareHomingMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void PrepareJump(FlowRuntime& runtime, Character& chara, CmdState& cmd);

void RunLinearMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunGroundTurnMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunCircleMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunChargeMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunHomingMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunAvoidOffscreenMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunCancelMove(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunTurn(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunJump(FlowRuntime& runtime, Character& chara, CmdState& cmd);
void RunWarp(FlowRuntime& runtime, Character& chara, CmdState& cmd);

// Move direction codes ("方向で指定").
enum MoveDir : int32_t {
  kDirAhead = 0,
  kDirBehind = 1,
  kDirLeft = 2,
  kDirRight = 3,
  kDirAheadY = 4,
  kDirBehindY = 5,
  kDirUp = 6,
  kDirDown = 7,
  kDirUpLeft = 8,
  kDirDownLeft = 9,
  kDirUpRight = 10,
  kDirDownRight = 11,
  kDirInput = 12,
};

// Resolves a direction code to one of left, right, up, down and the four
// diagonals for a character facing `facing`; `inputKey` is the direction key
// (0..9) that "入力方向" uses. A diagonal input direction becomes its
// horizontal part when `reduceDiagonalInput` is set.
int32_t ResolveDirection(int32_t code, int32_t facing, int32_t inputKey, bool reduceDiagonalInput);
// The angle of a resolved direction (0° left, growing clockwise).
double DirectionAngle(int32_t resolved);

}  // namespace play
