/*
 * Holds one table that drives the storing, the defaults and the upgrading of a stage's collision
 * settings. Row i describes field i + 36, so the rows must stay in the order of the enum; the
 * trailing numbers mark every fifth field. StageData registers a field under the row's name from
 * the row's version on, and the two functions here fill an array of the same length from the other
 * columns. In each row the "older-below" version equals the "from" version, so an upgrade replaces
 * just the fields that the file did not store.
 */
#include "defs/stage_collision.h"

namespace defs {

// clang-format off
const std::array<CollisionFieldSpec, kCollisionFieldCount> kCollisionFieldSpecs = {{
    // name                        from default older-below value copy-of
    {"heroBodyWalkWidth",           200, 16, 200, 16, 0},   // 36
    {"heroBodyWalkHeight",          200, 24, 200, 24, 0},
    {"heroBodyFlyWidth",            200, 16, 200, 16, 0},
    {"heroBodyFlyHeight",           200, 16, 200, 16, 0},
    {"heroKind0WalkWidth",            0, 16,   0,  0, 0},   // 40
    {"heroKind0WalkHeight",           0, 24,   0,  0, 0},
    {"heroKind0FlyWidth",           155, 16, 155,  0, 40},
    {"heroKind0FlyHeight",          155, 16, 155,  0, 41},
    {"heroKind1Width",                0, 12,   0,  0, 0},
    {"heroKind1Height",               0,  8,   0,  0, 0},   // 45
    {"heroThirdWidth",                0, 16,   0,  0, 0},
    {"heroThirdHeight",               0, 16,   0,  0, 0},
    {"heroBodyWalkAlign",           200,  1, 200,  1, 0},
    {"heroBodyFlyAlign",            200,  0, 200,  0, 0},
    {"heroKind0WalkAlign",          155,  1, 155,  0, 0},   // 50
    {"heroKind0FlyAlign",           155,  0, 155,  0, 0},
    {"heroBoxDisplayMode0",         200,  0, 200,  0, 0},
    {"heroBoxDisplayMode1",           0,  0,   0,  0, 0},
    {"heroBoxDisplayMode2",           0,  0,   0,  0, 0},
    {"heroBoxDisplayMode3",           0,  0,   0,  0, 0},   // 55
    {"heroBoxDisplayColour0",       200,  0, 200,  5, 0},
    {"heroBoxDisplayColour1",         0,  0,   0,  0, 0},
    {"heroBoxDisplayColour2",         0,  0,   0,  0, 0},
    {"heroBoxDisplayColour3",         0,  0,   0,  0, 0},
    {"charaBodyWalkWidth",          200, 16, 200, 16, 0},   // 60
    {"charaBodyWalkHeight",         200, 24, 200, 30, 0},
    {"charaBodyFlyWidth",           200, 16, 200, 16, 0},
    {"charaBodyFlyHeight",          200, 16, 200, 30, 0},
    {"charaKind0WalkWidth",           0, 12,   0,  0, 0},
    {"charaKind0WalkHeight",          0, 24,   0,  0, 0},   // 65
    {"charaKind0FlyWidth",          155, 12, 155,  0, 64},
    {"charaKind0FlyHeight",         155, 16, 155,  0, 65},
    {"charaKind1Width",               0, 30,   0,  0, 0},
    {"charaKind1Height",              0, 30,   0,  0, 0},
    {"charaBodyWalkAlign",          200,  1, 200,  1, 0},   // 70
    {"charaBodyFlyAlign",           200,  0, 200,  1, 0},
    {"charaKind0WalkAlign",         155,  1, 155,  0, 0},
    {"charaKind0FlyAlign",          155,  0, 155,  0, 0},
    {"itemWidth",                     0, 28,   0,  0, 0},
    {"itemHeight",                    0, 28,   0,  0, 0},   // 75
    {"heroKind2Width",                0, 16,   0,  0, 0},
    {"heroKind2Height",               0, 16,   0,  0, 0},
    {"collision78",                   0, 16,   0,  0, 0},
    {"collision79",                   0, 16,   0,  0, 0},
    {"charaKind2Width",               0, 16,   0,  0, 0},   // 80
    {"charaKind2Height",              0, 16,   0,  0, 0},
    {"collision82",                   0, 16,   0,  0, 0},
    {"collision83",                   0, 16,   0,  0, 0},
    {"collision84",                   0,  1,   0,  0, 0},
}};
// clang-format on

std::array<int32_t, kCollisionFieldCount> DefaultCollisionFields() {
  // These are the values of a new stage, not of an old file: charaBodyWalkHeight starts at 24
  // here, while a file older than version 200 gets 30 from the upgrade.
  std::array<int32_t, kCollisionFieldCount> fields{};
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = kCollisionFieldSpecs[i].defaultValue;
  return fields;
}

void MigrateCollisionFields(std::array<int32_t, kCollisionFieldCount>& fields, uint32_t fileVersion) {
  // The upgrades of version 155 come before those of 200; within one version
  // a copy reads a field that is stored in every version.
  for (uint32_t threshold : {155u, 200u}) {
    // A file of version 180 skips the first pass and takes the second, one of version 150 takes
    // both, and one of version 200 keeps all its fields.
    if (fileVersion >= threshold) continue;
    for (size_t i = 0; i < fields.size(); ++i) {
      const CollisionFieldSpec& row = kCollisionFieldSpecs[i];
      // Rows with 0 here match neither threshold and keep what the file stored. A row with a new
      // threshold also needs that number in the list above, in ascending place.
      if (row.olderBelow != threshold) continue;
      // A copy source is a field number, hence the subtraction: heroKind0FlyWidth copies field 40,
      // which is fields[4], so a stored walk width of 20 becomes the fly width too. 0 can mean "no
      // copy" because field numbers start at 36.
      fields[i] = row.olderCopyOf ? fields[row.olderCopyOf - kFirstCollisionField] : row.olderValue;
    }
  }
}

}  // namespace defs
