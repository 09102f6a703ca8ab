/*
 * Lists the stored movement members in file order. A version test leaves out a member that older
 * files lack, and that member then keeps its default from the class. UpgradeCommand later adjusts
 * some of these values for old files.
 */
#include "flow/ed_move.h"

namespace flow {

void cEdMove::RegisterMembers(uint32_t version) {
  AddMember("mode", mode);
  AddMember("dir", dir);
  AddMember("angle", angle);
  AddMember("anglePerClone", anglePerClone);
  // The tests follow each member's place in the file, not the age of the version, so a new member
  // needs its own test wherever it is put.
  if (version >= 158) AddMember("mirrorAngle", mirrorAngle);
  AddMember("useX", useX);
  AddMember("useY", useY);
  AddMember("targetXBl", targetXBl);
  AddMember("targetYBl", targetYBl);
  AddMember("targetXDot", targetXDot);
  AddMember("targetYDot", targetYDot);
  AddMember("coordKind", coordKind);
  AddMember("endOnArrival", endOnArrival);
  AddMember("lockX", lockX);
  AddMember("lockY", lockY);
  AddMember("mirrorX", mirrorX);
  AddMember("mirrorY", mirrorY);
  AddMember("followTurn", followTurn);
  AddMember("stopAtTarget", stopAtTarget);
  if (version >= 162) AddMember("keepFacing", keepFacing);
  AddMember("timing", timing);
  AddMember("speed", speed);
  AddMember("speedPerClone", speedPerClone);
  AddMember("distance", distance);
  AddMember("distancePerClone", distancePerClone);
  if (version >= 159) AddMember("distanceUnit", distanceUnit);
  AddMember("radius", radius);
  AddMember("radiusPerClone", radiusPerClone);
  AddMember("inertia", inertia);
  AddMember("inertiaMax", inertiaMax);
  AddMember("brake", brake);
  if (version >= 162) AddMember("ownAnime", ownAnime);
  // Files before 767 leave this at 0.
  if (version >= 767) AddMember("targetSlot", targetSlot);
}

}  // namespace flow
