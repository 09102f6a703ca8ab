/*
 * Plain public fields with their starting values, and the three overrides that tie them to stored
 * files. The starting values matter on reading: a field that an old version lacks keeps its value
 * in a new record unless Migrate sets it. A field added here must also be named in RegisterMembers
 * to take part in reading and writing.
 */
#pragma once
// cEdShot: the parameters of the shot, sword and summon commands.

#include <array>
#include <cstdint>

#include "data/record.h"

namespace flow {

class cEdShot : public data::DataRecord {
 public:
  int8_t count = 0;
  int8_t formation = 0;
  std::array<int16_t, 3> formationParam{};
  int8_t aimSubject = 0;
  int8_t dir = 0;
  int8_t aimAtTarget = 0;
  int8_t aimSlot = 0;
  int16_t angle = 0;
  int16_t anglePerClone = 0;
  int8_t mirrorAngle = 1;
  int16_t spread = 0;
  int8_t freeAngle = 0;
  int8_t clones = 0;
  int16_t offsetX = 0;
  int16_t offsetXPerClone = 0;
  int16_t offsetY = 0;
  int16_t offsetYPerClone = 0;
  int8_t mirrorOffsetX = 1;
  int8_t mirrorOffsetY = 0;
  int16_t graphic = 0;
  int8_t z = 0;
  int8_t invisible = 0;
  int8_t ownerFaction = 1;
  int8_t faction = 0;
  int8_t shotOpt6 = 0;
  // At least 1 after migration, which raises anything lower.
  int8_t scale = 1;
  int8_t shotOpt7 = 0;
  // In a sword command this is the index of the sword type, from which the command's time is
  // taken; when the project lists are known, an index outside them becomes 0. For files before
  // 212, the values 4 to 7 also switch scrollSync on.
  int8_t moveType = 0;  // "ソード": the sword type
  std::array<int16_t, 3> moveParam{};
  int8_t targetSlot = 0;
  int8_t scrollSync = 0;
  int16_t speed = 0;
  int16_t speedPerClone = 0;
  int8_t accelerating = 0;
  int16_t accel = 0;
  int16_t accelPerClone = 0;
  int16_t range = 0;
  int8_t rangeLimited = 0;
  int16_t rangePerClone = 0;
  int8_t stopAtRange = 0;
  int8_t lifeLimited = 0;
  int16_t life = 0;
  int16_t lifePerClone = 0;
  int8_t passesBlocks = 0;
  int8_t pierceChars = 0;
  int8_t pierceBlockChars = 0;
  int8_t shotCancel = 0;
  int8_t vanish = 0;
  int32_t power = 0;
  int16_t shotOpt17 = 0;
  int8_t impact = 0;
  int16_t hitEffect = 0;
  int8_t hitItemList = 0;
  int16_t hitItem = 0;
  int8_t blockMode = 0;
  int8_t shotOpt21 = 0;
  int8_t shotOpt22 = 0;
  int8_t palette = 0;
  int16_t summonIndex = 0;
  int8_t summonFaction = 0;
  int8_t noScore = 0;
  int8_t summonReverse = 0;
  int8_t isAttack = 0;
  int8_t attackIndex = 0;

  void RegisterMembers(uint32_t version) override;
  // Upgrades of older files, then the repairs every read applies.
  void Migrate(uint32_t fileVersion) override;
  // The hit effect is repaired against the project's effects.
  void Repair(const data::ReadContext* context) override;
};

}  // namespace flow
