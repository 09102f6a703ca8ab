#pragma once
// The values that the fields of flows, conditions, key conditions and
// commands take. Stored as int8; the labels are the texts under which the
// project author chose them (Shift-JIS through platform::Sjis where shown).

#include <cstdint>

namespace flow {

// A flow's trigger.
enum Trigger : int8_t {
  kTriggerAlways = 0,
  kTriggerDamaged = 1,
  kTriggerImpacted = 2,
  kTriggerDied = 3,
  kTriggerHitChara = 4,
  kTriggerHitBlockChara = 5,
  kTriggerOnBlockChara = 6,
  kTriggerHitShot = 7,
  kTriggerHitItem = 8,
  kTriggerHitBlock = 9,
  kTriggerBlockLeftRight = 10,
  kTriggerBlockLeft = 11,
  kTriggerBlockRight = 12,
  kTriggerBlockUpDown = 13,
  kTriggerBlockUp = 14,
  kTriggerBlockDown = 15,
  kTriggerRiddenByHero = 16,
  kTriggerRiddenByChara = 17,
  kTriggerAttackDamaged = 18,
  kTriggerAttackImpacted = 19,
  kTriggerAttackHit = 20,
  kTriggerBeforeStage = 21,
  kTriggerNone = 22,  // started only by the flow command
};
inline constexpr int kTriggerCount = 23;
// UTF-8 labels of the triggers, indexed by value.
extern const char* const kTriggerLabels[kTriggerCount];

enum CondKind : int8_t {
  kCondNone = 0,
  kCondCommonVar = 1,
  kCondStageVar = 2,
  kCondCharaVar = 3,
  kCondStatus = 4,
  kCondStatus2 = 5,
  kCondStatus3 = 6,
  kCondDistance = 7,
};

// Left value L against right value R; any other value compares false.
enum Compare : int8_t {
  kCompareEqual = 0,
  kCompareNotEqual = 1,
  kCompareAtLeast = 2,
  kCompareAtMost = 3,
  kCompareAbove = 4,
  kCompareBelow = 5,
  kCompareMultiple = 6,
  kCompareNotMultiple = 7,
};
bool CompareValues(int8_t compare, int64_t left, int64_t right);

enum CondMode : int8_t { kCondModeAll = 0, kCondModeAny = 1 };

// Whose status a condition reads. For the distance condition 0 is hero 1.
enum Subject : int8_t {
  kSubjectSelf = 0,
  kSubjectTarget1 = 1,
  kSubjectTarget4 = 4,
  kSubjectSystem = 5,
};

// A status and the range in which its values live.
struct StatusRange {
  int32_t min;
  int32_t max;
};

enum CharStatus : int8_t {
  kStatusCharaVar = 0,
  kStatusHp = 1,
  kStatusSp = 2,
  kStatusMaxHp = 3,
  kStatusMaxSp = 4,
  kStatusCharaId = 5,
  kStatusZ = 6,
  kStatusMark = 7,
  kStatusSight = 8,
  kStatusTacklePower = 9,
  kStatusTackleImpact = 10,
  kStatusDefence = 11,
  kStatusImpactResist = 12,
  kStatusStopEase = 13,
  kStatusScore = 14,
};
inline constexpr int kCharStatusCount = 15;
// HP and SP are further limited by the character's maximum.
extern const StatusRange kCharStatusRanges[kCharStatusCount];

enum SystemStatus : int8_t {
  kSystemTime = 0,
  kSystemScrollX = 1,
  kSystemScrollY = 2,
  kSystemScore = 3,
  kSystemLives = 4,
};
inline constexpr int kSystemStatusCount = 5;
extern const StatusRange kSystemStatusRanges[kSystemStatusCount];

// For subject 5 the list is 0 the horizontal, 1 the vertical auto-scroll switch.
enum CharStatus2 : int8_t {
  kStatus2Vanish = 0,
  kStatus2Transparent = 1,
  kStatus2FacingFixed = 2,
  kStatus2Flying = 3,
  kStatus2Invincible = 4,
  kStatus2Scale = 5,
  kStatus2ScrollSync = 6,
};
inline constexpr int kCharStatus2Count = 7;
extern const StatusRange kCharStatus2Ranges[kCharStatus2Count];

enum CharState : int8_t {
  kStateFacingLeft = 0,
  kStateFacingRight = 1,
  kStateOnBlock = 2,
  kStateOnScreen = 3,
  kStateExists = 4,
};

enum ValueSource : int8_t { kSourceConstant = 0, kSourceRandom = 1, kSourceStatus = 2, kSourceVariable = 3 };
enum VarScope : int8_t { kScopeCommon = 0, kScopeStage = 1, kScopeChara = 2 };

enum DistanceMode : int8_t {
  kDistanceHorizontal = 0,
  kDistanceAhead = 1,
  kDistanceBehind = 2,
  kDistanceVertical = 3,
  kDistanceAheadY = 4,
  kDistanceBehindY = 5,
  kDistanceCircle = 6,
};

enum KeyState : int8_t { kKeyIgnored = 0, kKeyHeld = 1, kKeyReleased = 2 };
enum KeyMode : int8_t { kKeyModeAll = 0, kKeyModeAny = 1, kKeyModeOne = 2 };
// Keys of a key condition: 0 to 9 the directions (none, left, right, up,
// down, up-left, down-left, up-right, down-right, any), 10 any button, then
// buttons 1 to 8.
inline constexpr int kKeyCount = 19;

// Flow IDs 1 to 26 show as "A" to "Z", flow groups 1 to 26 as "a" to "z";
// 0 is none.
inline constexpr int kFlowIdCount = 27;

// Command types in the flow numbering; the item numbering is this minus 15.
enum CmdType : int8_t {
  kCmdNone = 0,
  kCmdWait = 1,
  kCmdLinearMove = 2,
  kCmdGroundTurnMove = 3,
  kCmdCircleMove = 4,
  kCmdChargeMove = 5,
  kCmdHomingMove = 6,
  kCmdAvoidOffscreenMove = 7,
  kCmdCancelMove = 8,
  kCmdTurn = 9,
  kCmdJump = 10,
  kCmdShot = 11,
  kCmdSword = 12,
  kCmdSummonBlock = 13,
  kCmdSummonChara = 14,
  kCmdSummonItem = 15,
  kCmdFlowControl = 16,
  kCmdStageClear = 17,
  kCmdGameWait = 18,
  kCmdMessage = 19,
  kCmdWarp = 20,
  kCmdSetTarget = 21,
  kCmdStatus = 22,
  kCmdStatus2 = 23,
  kCmdVanish = 24,
  kCmdTakeItem = 25,
  kCmdGraphic = 26,
  kCmdAnimeSet = 27,
  kCmdAnime = 28,
  kCmdEffect = 29,
  kCmdCharaEffect = 30,
  kCmdScreenEffect = 31,
  kCmdPicture = 32,
  kCmdScreenColour = 33,
  kCmdBackground = 34,
  kCmdSound = 35,
  kCmdMusic = 36,
  kCmdCode = 37,
  kCmdArrange = 38,
  kCmdLoop = 39,
};
inline constexpr int kCmdTypeCount = 40;
// Flow type = item type + 15 (item type 0 is no command).
inline constexpr int kItemTypeOffset = 15;
inline constexpr int kItemTypeCount = kCmdTypeCount - kItemTypeOffset;

}  // namespace flow
