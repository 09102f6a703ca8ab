#pragma once
// A sheet of 32 × 32 chips numbered from 1, kChipsPerRow to a row; chip 0 is
// left empty.

#include <initializer_list>

#include "q4assets/canvas.h"
#include "q4assets/sheet_layout.h"

namespace assets {

using ChipDrawer = void (*)(Canvas&, int x, int y);

inline Canvas ChipSheet(std::initializer_list<ChipDrawer> chips) {
  const int count = static_cast<int>(chips.size()) + 1;
  const int rows = (count + kChipsPerRow - 1) / kChipsPerRow;
  Canvas sheet(kCell * kChipsPerRow, kCell * rows);
  int n = 1;
  for (ChipDrawer draw : chips) {
    draw(sheet, n % kChipsPerRow * kCell, n / kChipsPerRow * kCell);
    ++n;
  }
  return sheet;
}

}  // namespace assets
