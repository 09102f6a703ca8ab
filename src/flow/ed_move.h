/*
 * Declares the movement record of a command, whose initial values double as what an older file
 * gets for members it does not store.
 */
#pragma once
// cEdMove: the movement parameters of a command (the moves and "ワープ").

#include <cstdint>

#include "data/record.h"

namespace flow {

class cEdMove : public data::DataRecord {
 public:
  // For warps in files before 767, UpgradeCommand raises values above 1 by 3, so 2 becomes 5.
  int8_t mode = 0;
  int8_t dir = 0;
  int16_t angle = 0;
  int16_t anglePerClone = 0;
  // Files before 158 do not store this and so read as 1; changing the default would change how
  // they load.
  int8_t mirrorAngle = 1;
  int8_t useX = 1;
  int8_t useY = 1;
  int16_t targetXBl = 0;
  int16_t targetYBl = 0;
  int16_t targetXDot = 0;
  int16_t targetYDot = 0;
  int8_t coordKind = 0;
  int8_t endOnArrival = 1;
  int8_t lockX = 0;
  int8_t lockY = 0;
  int8_t mirrorX = 1;
  int8_t mirrorY = 0;
  int8_t followTurn = 1;
  int8_t stopAtTarget = 0;
  int8_t keepFacing = 0;
  int8_t timing = 0;
  int16_t speed = 10;
  int16_t speedPerClone = 0;
  int16_t distance = 0;
  int16_t distancePerClone = 0;
  int8_t distanceUnit = 0;
  int16_t radius = 0;
  int16_t radiusPerClone = 0;
  int8_t inertia = 0;
  int16_t inertiaMax = 0;
  double brake = 1.0;
  int8_t ownAnime = 0;
  int8_t targetSlot = 0;

  void RegisterMembers(uint32_t version) override;
};

}  // namespace flow
