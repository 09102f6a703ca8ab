/*
 * Lists the stored members of conditions, condition lists and key steps for each file version, and
 * brings old conditions to the current numbering. Registration order is the order in the file, so
 * it cannot be rearranged freely. Migrate works on values already read, one numbering change after
 * another from oldest to newest.
 */
#include "flow/cond.h"

#include "flow/flow_enums.h"

namespace flow {

void cCond::RegisterMembers(uint32_t version) {
  AddMember("kind", kind);
  AddMember("value", value);
  if (version < 110) {
    // Two values older files stored here; they are read and discarded.
    AddDropped(2);
    // Together the dropped values fill the gap between `value` and `index`, so `index` is still
    // read from its right place.
    AddDropped(2);
  } else {
    AddMember("randomMin", randomMin);
    AddMember("randomMax", randomMax);
    AddMember("leftSubject", leftSubject);
    AddMember("leftStatus", leftStatus);
    AddMember("leftKind", leftKind);
    AddMember("leftScope", leftScope);
  }
  AddMember("index", index);
  if (version >= 110) {
    AddMember("rightSource", rightSource);
    AddMember("rightSubject", rightSubject);
    AddMember("rightStatus", rightStatus);
    AddMember("rightScope", rightScope);
    AddMember("rightIndex", rightIndex);
  }
  AddMember("compare", compare);
  if (version >= 43) AddMember("clampRight", clampRight);
  AddMember("distanceMode", distanceMode);
}

namespace {

// In the old numbering subject 2 was the system. `from` is the first status
// that moved up by one.
void ShiftStatuses(cCond& c, int from) {
  if (c.leftKind == 0 && c.leftSubject != 2 && c.leftStatus >= from) ++c.leftStatus;
  // rightStatus holds a status just when the source says so; otherwise it must not move.
  if (c.rightSource == kSourceStatus && c.rightSubject != 2 && c.rightStatus >= from) ++c.rightStatus;
}

}  // namespace

void cCond::Migrate(uint32_t v) {
  if (v >= data::nDataVersion) return;
  // Has to run first, since the rules below compare `kind` with the current numbers: an old 5
  // becomes 7.
  if (v < 160 && kind >= 5) kind = static_cast<int8_t>(kind + 2);
  // Flips "is" and "is not", 0 to 1 and 1 to 0.
  if (v < 161 && kind == kCondStatus3 && leftStatus == kStateOnBlock) compare ^= 1;
  if (v < 168 && kind == kCondStatus) ShiftStatuses(*this, 10);
  // Order matters: in a version 150 file status 9 stays 9 above and becomes 10 here, while 10
  // becomes 11 and then 12. Swapped, 9 would end as 11.
  if (v < 203 && kind == kCondStatus) ShiftStatuses(*this, 5);
  if (v < 210 && kind == kCondStatus2 && leftSubject != 2 && leftStatus >= 6) ++leftStatus;
  if (v < 657 && kind == kCondDistance) leftSubject = 0;
  if (v < 745 && kind == kCondDistance) leftKind = 0;
  if (v < 746 && kind == kCondDistance) {
    rightSource = 1;
    rightSubject = 1;
  }
  // Must stay after the status shifts, which still know the system as subject 2.
  if (v < 767 && (kind == kCondStatus || kind == kCondStatus2)) {
    // The single old target became "ターゲット1", the old system 2 became 5.
    if (leftSubject >= 2) leftSubject = static_cast<int8_t>(leftSubject + 3);
    if (rightSubject >= 2) rightSubject = static_cast<int8_t>(rightSubject + 3);
  }
}

void cCondList::RegisterMembers(uint32_t) {
  AddMember("enabled", enabled);
  AddMember("mode", mode);
}

void cCondList::Content(data::ContentVisitor& v, uint32_t version) {
  // Older files have no conditions here, so nothing is read for them and `conds` stays as it was.
  if (version >= 766) v.Records("conds", conds);
}

void cKeyCond::RegisterMembers(uint32_t) {
  AddMember("facingRelative", facingRelative);
  AddMember("minFrames", minFrames);
  AddMember("maxFrames", maxFrames);
  AddMember("anyDuration", anyDuration);
  AddMember("mode", mode);
}

void cKeyCond::Content(data::ContentVisitor& v, uint32_t) { v.Numbers("keys", keys); }

}  // namespace flow
