#pragma once
// Character cells in every pose and variant. A band is one character's rows of
// the character sheet (see sheet_layout.h): the plain row drawn by the
// character's own code, three colour variants, and the invincible and
// block-character groups derived from them.

#include <functional>

#include "q4assets/canvas.h"

namespace assets {

// What an animation cell shows; the animation databases use cells 0-1
// standing, 2-4 walking, 5-6 flying, 7-9 attacking, 10-11 hurt, 12-13 jumping
// and 14-15 cheering.
struct Pose {
  int bob = 0;        // body raised (−) or lowered (+) in pixels
  int step = 0;       // feet: −1 front foot forward, 1 back foot forward, 0 together
  int arm = 0;        // 0 down, 1 forward, 2 up, 3 back
  int lean = 0;       // body shifted forward (−) or back (+)
  bool hurt = false;  // eyes shut, recoiling
  bool tucked = false;  // legs drawn up (flying, rising)
};
Pose PoseOfCell(int cell);

// Draws one cell of `size` × `size` with its top-left corner at (x, y).
using CellDrawer = std::function<void(Canvas&, int x, int y, int cell)>;

// A band of kCharaCellsPerRow × kCharaRowsPerPicture cells of `size` pixels.
Canvas CharaBand(int size, const CellDrawer& draw);

}  // namespace assets
