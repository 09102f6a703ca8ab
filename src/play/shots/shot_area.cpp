#include "play/shots/shot_area.h"

#include "defs/stage_data.h"
#include "play/block_map.h"
#include "play/shots/shot.h"
#include "play/units.h"

namespace play {
namespace {

// The points along one side of the box: both ends, and every 32 dots
// between them when the side is longer than a block. `at` (0, 1, …) names
// the point; returns false past the last one.
bool SamplePoint(double low, double high, int32_t size, int32_t at, double& point) {
  if (at == 0) {
    point = low;
    return true;
  }
  const double between = size > kBlockDots ? low + static_cast<double>(at) * kBlockDots : high;
  if (between < high) {
    point = between;
    return true;
  }
  // The far edge comes last (once, and not again for a box one dot wide).
  const int32_t last = size > kBlockDots ? static_cast<int32_t>((high - low - 1) / kBlockDots) + 1 : 1;
  if (at != last || high == low) return false;
  point = high;
  return true;
}

bool SolidAt(const Shot& s, BlockMap& map, double x, double y) {
  const int32_t column = CellOf(x);
  const int32_t row = CellOf(y);
  if (column < 0 || row < 0 || column >= map.columns() || row >= map.rows()) return false;
  return map.KindAt(map.IndexOf(column, row), s.faction) != kPassable;
}

}  // namespace

bool HitsBlock(const Shot& s, BlockMap& map) {
  if (s.passesBlocks) return false;
  double y = 0;
  for (int32_t row = 0; SamplePoint(s.top, s.bottom, s.height, row, y); ++row) {
    double x = 0;
    for (int32_t column = 0; SamplePoint(s.left, s.right, s.width, column, x); ++column) {
      if (SolidAt(s, map, x, y)) return true;
    }
  }
  return false;
}

bool OutsideDeletionArea(const Shot& s, const defs::StageArea& area, const DeletionView& view) {
  return OutsideDeletionArea(Rect{s.left, s.top, s.right, s.bottom}, area, view);
}

}  // namespace play
