#pragma once
// The collision defaults of a stage: 49 int32 settings (numbers 36-84 of the
// stage's settings) giving the default boxes of characters, items and shots
// in dots, the alignment switches of those boxes and the box displays of the
// heroes. A box lies centred in its 32 x 32 cell, or, where its alignment
// switch is set, centred horizontally and standing on the cell's bottom.

#include <array>
#include <cstddef>
#include <cstdint>

namespace defs {

enum CollisionField : int {
  kFirstCollisionField = 36,
  // Heroes (player-controlled characters).
  kHeroBodyWalkWidth = 36,
  kHeroBodyWalkHeight = 37,
  kHeroBodyFlyWidth = 38,
  kHeroBodyFlyHeight = 39,
  kHeroKind0WalkWidth = 40,
  kHeroKind0WalkHeight = 41,
  kHeroKind0FlyWidth = 42,
  kHeroKind0FlyHeight = 43,
  kHeroKind1Width = 44,  // also the hero's second box
  kHeroKind1Height = 45,
  kHeroThirdWidth = 46,
  kHeroThirdHeight = 47,
  kHeroBodyWalkAlign = 48,
  kHeroBodyFlyAlign = 49,
  kHeroKind0WalkAlign = 50,
  kHeroKind0FlyAlign = 51,
  // Box displays of a hero: own box, first, second, third box.
  kHeroBoxDisplayMode0 = 52,  // 0 none, 1 filled, 2 outlined; 52-55
  kHeroBoxDisplayColour0 = 56,  // colour group 0-7; 56-59
  // Every other character.
  kCharaBodyWalkWidth = 60,
  kCharaBodyWalkHeight = 61,
  kCharaBodyFlyWidth = 62,
  kCharaBodyFlyHeight = 63,
  kCharaKind0WalkWidth = 64,
  kCharaKind0WalkHeight = 65,
  kCharaKind0FlyWidth = 66,
  kCharaKind0FlyHeight = 67,
  kCharaKind1Width = 68,
  kCharaKind1Height = 69,
  kCharaBodyWalkAlign = 70,
  kCharaBodyFlyAlign = 71,
  kCharaKind0WalkAlign = 72,
  kCharaKind0FlyAlign = 73,
  kItemWidth = 74,
  kItemHeight = 75,
  kHeroKind2Width = 76,  // also a hero's shots' default box
  kHeroKind2Height = 77,
  kCharaKind2Width = 80,  // also the other characters' shots' default box
  kCharaKind2Height = 81,
  kLastCollisionField = 84,  // 78, 79, 82-84 are only carried along
};

inline constexpr size_t kCollisionFieldCount = kLastCollisionField - kFirstCollisionField + 1;

// How one field is stored and upgraded: its name in the data tool, the
// version from which files store it (0: always), its default, and what a
// file older than `olderBelow` gets instead: `olderValue`, or a copy of
// field `olderCopyOf` when that is non-zero.
struct CollisionFieldSpec {
  const char* name;
  uint32_t from;
  int32_t defaultValue;
  uint32_t olderBelow;
  int32_t olderValue;
  int olderCopyOf;
};

extern const std::array<CollisionFieldSpec, kCollisionFieldCount> kCollisionFieldSpecs;

std::array<int32_t, kCollisionFieldCount> DefaultCollisionFields();

// Upgrades the fields of a file of `fileVersion`, in ascending version order.
void MigrateCollisionFields(std::array<int32_t, kCollisionFieldCount>& fields, uint32_t fileVersion);

}  // namespace defs
