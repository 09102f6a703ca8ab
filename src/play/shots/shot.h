#pragma once
// An attack object: a shot, which flies by itself, or a sword, which its
// owner holds and swings frame by frame. It is a character-like object: it
// has a character's box, velocities, inertia and bounds, so the character
// physics moves it (MoveX, MoveY, gravity) and the hit boxes follow it.
//
// Everything a shot counts (life, range, sub-steps since launch) is in
// sub-steps; speeds are dots per sub-step.

#include <array>
#include <cstdint>
#include <vector>

#include "play/character.h"

namespace data {
class SwordTypeData;
}

namespace play {

// Movement types of a shot ("guidance").
enum Guidance : int8_t {
  kGuideStraight = 0,     // "直進"
  kAimHero = 1,           // "主人公を狙う"
  kAimNearest = 2,        // "近いキャラを狙う"
  kAimTarget = 3,         // "ターゲットを狙う"
  kHomeHero = 4,          // "主人公へ誘導"
  kHomeNearest = 5,       // "近いキャラへ誘導（対象死亡時、誘導を無効化）"
  kHomeTarget = 6,        // "ターゲットへ誘導"
  kHomeNearestAny = 7,    // "近いキャラへ誘導（対象死亡時、対象を変更）"
  kGuideWave = 8,         // "ウェーブ"
  kGuideFall = 9,         // "落下"
};

// What every sub-step reads of every shot besides its character part, in the
// cache line just before that part: the shots are many, and each sub-step
// goes through them all.
struct ShotMotion {
  bool free = true;           // a shot; a sword is held by its owner
  int8_t guidance = kGuideStraight;
  bool accelerating = false;
  bool rangeLimited = false;
  bool stopAtRange = false;
  bool lifeLimited = false;
  bool passesBlocks = false;
  bool shotCancel = false;
  int32_t rangeCount = 0;     // sub-steps left
  int32_t lifeCount = 0;      // sub-steps left
  int32_t stepCount = 0;      // sub-steps since launch
  bool ownerIsHero = false;   // chooses the deletion area and the default hit box
  double travelX = 0;         // the shot's own velocity per sub-step
  double travelY = 0;
  double accelerationX = 0;   // the acceleration split over the two axes
  double accelerationY = 0;
};

struct Shot : ShotMotion, Character {
  int32_t owner = 0;         // the owner's character id
  int8_t ownerTarget = 0;    // the owner's target slot the shot aims at or homes on
  // The serial of the owner's flow whose command launched it (-1: none), so
  // that the owner's child shots can be told by the flow that fired them.
  int32_t flowSerial = -1;
  int16_t graphic = 0;  // the picture of a shot
  int8_t z = 0;         // its depth layer
  bool invisible = false;

  std::array<int16_t, 3> guidanceParams{};
  int16_t speedBase = 0;      // tenths of a dot per frame
  int16_t speedPerClone = 0;
  int16_t cloneIndex = 0;
  double speed = 0;           // dots per sub-step
  double acceleration = 0;    // per sub-step, along the travel direction

  int8_t cancelStrength = 0;  // "消滅値"
  int32_t power = 0;          // "威力"; negative heals
  int8_t impact = 0;          // "衝撃"
  int16_t hitEffect = 0;
  bool isAttack = false;
  int32_t attackIndex = 0;
  std::vector<int32_t> hitList;  // ids of the characters already hit
  // A shot ends at its first hit unless it pierces that kind of character.
  bool pierceChars = false;
  bool pierceBlockChars = false;
  // Every hit gives hero 1 the effect of item `hitItem` of the project (1)
  // or stage (2) item list; 0 none.
  int32_t hitItemTable = 0;
  int32_t hitItem = 0;
  // Options of the command that the shot carries as they were set; nothing
  // in play reads them.
  int8_t shotOpt6 = 0;
  int8_t shotOpt7 = 0;
  int16_t shotOpt17 = 0;
  int8_t shotOpt21 = 0;
  int8_t shotOpt22 = 0;

  bool guidanceDone = false;  // the one-time action of the movement type has happened

  // The wave: amplitude in dots, the phase in 1/S degrees (it wraps at
  // 360 × S) and its speed in the same unit, the angle the wave swings along.
  double waveAmplitude = 0;
  int64_t wavePhase = 0;
  int64_t waveSpeed = 0;
  double waveAngle = 0;

  // A sword: its type (owned by the project's databases), the frame shown
  // and the sub-steps spent in it.
  const data::SwordTypeData* swordType = nullptr;
  int32_t swordFrame = 0;
  int32_t swordFrameCount = 0;
};

}  // namespace play
