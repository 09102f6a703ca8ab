/*
 * Lays out a sword type and its frames by file version, and totals the frame times up to a cap.
 */
#include "data/sword_type_data.h"

#include <algorithm>

namespace data {

void SwordFrame::RegisterMembers(uint32_t version) {
  static constexpr const char* kNames[10] = {
      "swordFrameValue1", "swordFrameValue2", "swordFrameValue3", "swordFrameValue4", "swordFrameValue5",
      "swordFrameValue6", "swordFrameValue7", "swordFrameValue8", "swordFrameValue9", "swordFrameValue10"};
  // Before version 138 a frame stores eight numbers, and elements 2 and 3 keep their values.
  for (size_t i = 0; i < swordFrameValues.size(); ++i) {
    // The two facing switches came later.
    if ((i == 2 || i == 3) && version < 138) continue;
    AddMember(kNames[i], swordFrameValues[i]);
  }
}

void SwordTypeData::RegisterMembers(uint32_t version) {
  // Versions 151 and 152 do store this number, so it is registered for them although Migrate then
  // zeroes it.
  if (version >= 151) AddMember("swordValue", swordValue);
  AddString("name", name);
  AddString("file", file);
  AddString("file2", file2);
}

void SwordTypeData::Content(ContentVisitor& visitor, uint32_t) { visitor.Records("frames", frames); }

void SwordTypeData::Migrate(uint32_t fileVersion) {
  // Files before version 153 give this value as 0, whatever they store.
  if (fileVersion < 153) swordValue = 0;
}

int32_t TotalSwordTime(const SwordTypeData& sword) {
  // The sum is 64 bits wide so that two times of 2,000,000,000 give 9999 instead of overflowing.
  int64_t sum = 0;
  for (const SwordFrame& frame : sword.frames) sum += frame.time();
  return static_cast<int32_t>(std::min<int64_t>(sum, kMaxSwordTime));
}

}  // namespace data
