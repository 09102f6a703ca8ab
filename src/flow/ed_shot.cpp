/*
 * Describes a shot's parameters for a given file version and brings what was read up to the
 * current meaning. RegisterMembers names the fields that version has, Migrate fills in fields an
 * older file lacks, and Repair checks the hit effect against the project lists. A new field needs
 * a version gate in the first and, when its default does not suit old files, a step in the second.
 */
#include "flow/ed_shot.h"

#include "flow/read_context.h"

namespace flow {

void cEdShot::RegisterMembers(uint32_t version) {
  AddMember("count", count);
  AddMember("formation", formation);
  AddMember("formationParam", formationParam);
  if (version >= 671) AddMember("aimSubject", aimSubject);
  AddMember("dir", dir);
  AddMember("aimAtTarget", aimAtTarget);
  // Like targetSlot, isAttack and attackIndex below, this field has no step in Migrate: an older
  // file leaves the value the object already had, 0 in a new record.
  if (version >= 767) AddMember("aimSlot", aimSlot);
  AddMember("angle", angle);
  AddMember("anglePerClone", anglePerClone);
  if (version >= 158) AddMember("mirrorAngle", mirrorAngle);
  AddMember("spread", spread);
  AddMember("freeAngle", freeAngle);
  AddMember("clones", clones);
  AddMember("offsetX", offsetX);
  AddMember("offsetXPerClone", offsetXPerClone);
  AddMember("offsetY", offsetY);
  AddMember("offsetYPerClone", offsetYPerClone);
  AddMemberGroup<int8_t>({{"mirrorOffsetX", &mirrorOffsetX}, {"mirrorOffsetY", &mirrorOffsetY}});
  AddMember("graphic", graphic);
  AddMember("z", z);
  AddMemberGroup<int8_t>({{"invisible", &invisible}, {"ownerFaction", &ownerFaction}});
  AddMember("faction", faction);
  AddMember("shotOpt6", shotOpt6);
  AddMember("scale", scale);
  AddMember("shotOpt7", shotOpt7);
  AddMember("moveType", moveType);
  AddMember("moveParam", moveParam);
  if (version >= 767) AddMember("targetSlot", targetSlot);
  if (version >= 211) AddMember("scrollSync", scrollSync);
  AddMember("speed", speed);
  AddMember("speedPerClone", speedPerClone);
  if (version >= 213) {
    AddMember("accelerating", accelerating);
    AddMember("accel", accel);
    AddMember("accelPerClone", accelPerClone);
  }
  AddMember("range", range);
  AddMember("rangeLimited", rangeLimited);
  AddMember("rangePerClone", rangePerClone);
  AddMemberGroup<int8_t>({{"stopAtRange", &stopAtRange}, {"lifeLimited", &lifeLimited}});
  AddMember("life", life);
  AddMember("lifePerClone", lifePerClone);
  AddMemberGroup<int8_t>({{"passesBlocks", &passesBlocks}, {"pierceChars", &pierceChars}});
  if (version >= 636) AddMember("pierceBlockChars", pierceBlockChars);
  AddMember("shotCancel", shotCancel);
  AddMember("vanish", vanish);
  AddMember("power", power);
  AddMember("shotOpt17", shotOpt17);
  AddMember("impact", impact);
  AddMember("hitEffect", hitEffect);
  AddMember("hitItemList", hitItemList);
  AddMember("hitItem", hitItem);
  AddMember("blockMode", blockMode);
  if (version >= 197) {
    AddMemberGroup<int8_t>({{"shotOpt21", &shotOpt21}, {"shotOpt22", &shotOpt22}});
  } else {
    AddMemberGroup<int8_t>({{"shotOpt21", &shotOpt21}});
  }
  AddMember("palette", palette);
  AddMember("summonIndex", summonIndex);
  AddMember("summonFaction", summonFaction);
  AddMemberGroup<int8_t>({{"noScore", &noScore}, {"summonReverse", &summonReverse}});
  if (version >= 762) AddMemberGroup<int8_t>({{"isAttack", &isAttack}, {"attackIndex", &attackIndex}});
}

void cEdShot::Migrate(uint32_t fileVersion) {
  // The member default is 1, so without this line a new record read from a file before 158 would
  // end up with 1.
  if (fileVersion < 158) mirrorAngle = 0;
  // Before 197 the group held shotOpt21 alone. Its value now fills both fields: a stored 3 gives 3
  // and 3.
  if (fileVersion < 197) shotOpt22 = shotOpt21;
  // A moveType of 5 gives 1, one of 8 gives 0. Version 211 already registers the field, but its
  // value is replaced here too.
  if (fileVersion < 212) scrollSync = moveType >= 4 && moveType <= 7 ? 1 : 0;  // the homing types
  if (fileVersion < 213) {
    accelerating = 0;
    accel = 0;
    accelPerClone = 0;
  }
  if (fileVersion < 636) pierceBlockChars = pierceChars;
  if (fileVersion < 671) aimSubject = 0;
  // Not tied to a version: a scale of 0 or -2 becomes 1 even in a current file.
  if (scale <= 0) scale = 1;
}

void cEdShot::Repair(const data::ReadContext* context) {
  if (const ProjectLists* lists = FlowContextOf(context).lists) {
    // With 10 effects, 9 stays while 10 and -1 become 0. An empty list gives 0 as well; without
    // lists the value stays as read.
    if (hitEffect < 0 || hitEffect >= lists->effects) hitEffect = 0;
  }
}

}  // namespace flow
