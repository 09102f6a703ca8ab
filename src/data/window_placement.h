#pragma once
// "user_data\Window.dat": where the windowed game was when it closed, so the
// next start opens it there again. Written when the main window closes in a
// window mode; a missing file keeps the window where the start-up puts it.

#include <cstdint>

#include "data/record.h"

namespace data {

class WindowPlacement : public DataRecord {
 public:
  int32_t x = 0;  // screen position of the window's top-left corner
  int32_t y = 0;
  int32_t clientWidth = 640;
  int32_t clientHeight = 480;
  int32_t maximised = 0;

  void RegisterMembers(uint32_t version) override;
};

inline constexpr const char* kWindowPlacementPath = "user_data\\Window.dat";

}  // namespace data
