#pragma once
// The start-up choice kept in "user_data\Boot.dat": the drawing driver and
// whether the start-up dialog is shown again. Written only by that dialog; a
// missing file keeps the defaults.

#include <cstdint>

#include "data/record.h"

namespace data {

class BootSettings : public DataRecord {
 public:
  int32_t driverChoice = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t skipDialog = 0;    // 1: do not show the start-up dialog again

  void RegisterMembers(uint32_t version) override;
};

inline constexpr const char* kBootSettingsPath = "user_data\\Boot.dat";

}  // namespace data
