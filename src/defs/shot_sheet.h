#pragma once
// The shot picture sheet gained a cell in front in version 219: pictures
// stored by older files from that sheet move up by one, to the last cell at
// most.

#include <algorithm>
#include <cstdint>

namespace defs {

inline constexpr uint32_t kShotSheetShiftVersion = 219;
inline constexpr int8_t kShotSheet = 3;
inline constexpr int16_t kLastShotCell = 119;

inline void ShiftOldShotGraphic(uint32_t fileVersion, int8_t graphicSource, int16_t& graphic) {
  if (fileVersion < kShotSheetShiftVersion && graphicSource == kShotSheet) {
    graphic = static_cast<int16_t>(std::min<int>(graphic + 1, kLastShotCell));
  }
}

}  // namespace defs
