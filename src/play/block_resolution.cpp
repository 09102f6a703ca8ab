// Resolution of a character's box against the block grid: edges are sampled
// at scale + 1 points, the highest kind wins, and a blocked edge snaps onto
// the block boundary.

#include <algorithm>
#include <array>
#include <cmath>

#include "flow/flow_enums.h"
#include "play/physics.h"

namespace play {
namespace {

bool Blocks(int8_t kind) { return kind != kPassable; }

}  // namespace

int8_t Physics::KindAt(const Character& c, double x, double y) {
  return map_.KindAt(map_.IndexAt(x, y), c.faction);
}

// The sample points of an edge: their dot coordinates along the edge and
// the cells' rows (as an index offset) or columns there. A box has
// scale + 1 of them; a hero's landing takes up to two more.
struct Physics::EdgeSamples {
  static constexpr int kMost = 130;  // a scale of 127 and a landing
  int count = 0;
  std::array<double, kMost> dots;
  std::array<long long, kMost> cells;
};

// Down a vertical edge: top, top + (baseHeight − 1), …
void Physics::SamplesDown(const Character& c, EdgeSamples& rows) const {
  const double step = c.baseHeight - 1;
  const long long stride = 1LL << map_.strideShift();
  rows.count = std::max(0, c.scale + 1);
  for (int i = 0; i < rows.count; ++i) {
    rows.dots[i] = c.top + step * i;
    rows.cells[i] = BlockMap::CellCoordinate(rows.dots[i]) * stride;
  }
}

// Along a horizontal edge: left, left + (baseWidth − 1), …
void Physics::SamplesAlong(const Character& c, EdgeSamples& columns) const {
  columns.count = std::max(0, c.scale + 1);
  for (int i = 0; i < columns.count; ++i) {
    columns.dots[i] = c.left + static_cast<double>(c.baseWidth - 1) * i;
    columns.cells[i] = BlockMap::CellCoordinate(columns.dots[i]);
  }
}

// Spread evenly from left to right, the last exactly at right (a hero's landing).
void Physics::SamplesSpread(const Character& c, int samples, EdgeSamples& columns) const {
  columns.count = std::clamp(samples, 0, EdgeSamples::kMost);
  for (int i = 0; i < columns.count; ++i) {
    double x = samples > 1 ? c.left + (c.right - c.left) * i / (samples - 1) : c.left;
    if (i == samples - 1) x = c.right;
    columns.dots[i] = x;
    columns.cells[i] = BlockMap::CellCoordinate(x);
  }
}

namespace {

// Reads an edge's cells from the block map's small array of plain kinds. It
// answers kSpecialCell for a cell that only KindAt can answer, and the edge
// stops there, to be read again with the full reader. The edges of every
// moving object are read in every sub-step: this keeps the common case a
// load per sample.
struct PlainReader {
  static constexpr bool kMayStop = true;
  const BlockMap& map;
  int8_t operator()(long long index) const { return map.PlainKindAt(index); }
};

struct FullReader {
  static constexpr bool kMayStop = false;
  BlockMap& map;
  int32_t faction;
  int8_t operator()(long long index) const { return map.KindAt(index, faction); }
};

}  // namespace

// The highest kind wins, the first sample on a tie.
template <typename Reader>
Physics::EdgeHit Physics::FirstHighest(long long offset, const EdgeSamples& rows, Reader read) {
  EdgeHit hit;
  for (int i = 0; i < rows.count; ++i) {
    const long long index = offset + rows.cells[i];
    const int8_t kind = read(index);
    if (Reader::kMayStop && kind == BlockMap::kSpecialCell) return {BlockMap::kSpecialCell, -1};
    if (hit.cell < 0 || kind > hit.kind) {
      hit.kind = kind;
      hit.cell = index;
    }
  }
  return hit;
}

// The highest kind wins, on a tie the sample nearest the centre (the first
// of those as near).
template <typename Reader>
Physics::EdgeHit Physics::NearestHighest(const Character& c, long long offset, const EdgeSamples& columns,
                                         Reader read) {
  EdgeHit hit;
  int taken = 0;
  for (int i = 0; i < columns.count; ++i) {
    const long long index = columns.cells[i] + offset;
    const int8_t kind = read(index);
    if (Reader::kMayStop && kind == BlockMap::kSpecialCell) return {BlockMap::kSpecialCell, -1};
    bool take = hit.cell < 0 || kind > hit.kind;
    if (!take && kind == hit.kind) {
      const double centre = (c.left + c.right) / 2;
      take = std::fabs(columns.dots[i] - centre) < std::fabs(columns.dots[taken] - centre);
    }
    if (take) {
      hit.kind = kind;
      hit.cell = index;
      taken = i;
    }
  }
  return hit;
}

// A vertical edge at `x`.
Physics::EdgeHit Physics::SampleVertical(const Character& c, double x, const EdgeSamples& rows) {
  const long long column = BlockMap::CellCoordinate(x);
  const EdgeHit hit = FirstHighest(column, rows, PlainReader{map_});
  if (hit.kind != BlockMap::kSpecialCell) [[likely]] return hit;
  return SampleVerticalOneByOne(c, column, rows);
}

Physics::EdgeHit Physics::SampleVerticalOneByOne(const Character& c, long long column, const EdgeSamples& rows) {
  return FirstHighest(column, rows, FullReader{map_, c.faction});
}

// A horizontal edge at `y`.
Physics::EdgeHit Physics::SampleHorizontal(const Character& c, double y, const EdgeSamples& columns) {
  const long long row = BlockMap::CellCoordinate(y) * (1LL << map_.strideShift());
  const EdgeHit hit = NearestHighest(c, row, columns, PlainReader{map_});
  if (hit.kind != BlockMap::kSpecialCell) [[likely]] return hit;
  return SampleHorizontalOneByOne(c, row, columns);
}

Physics::EdgeHit Physics::SampleHorizontalOneByOne(const Character& c, long long row, const EdgeSamples& columns) {
  return NearestHighest(c, row, columns, FullReader{map_, c.faction});
}

void Physics::Fire(Character& c, int trigger) {
  if (events_) events_->FireTrigger(c, trigger, nullptr, 0);
}

// "ブロックに当たった時", then the pair trigger, then the side's own.
void Physics::FireBlockHit(Character& c, int pairTrigger, int sideTrigger) {
  Fire(c, flow::kTriggerHitBlock);
  Fire(c, pairTrigger);
  Fire(c, sideTrigger);
}

namespace {

// Whether a cell of `kind` kills `c`: deadly cells kill heroes, and a
// character that dies at blocks dies at any blocking cell.
bool Kills(const Character& c, int8_t kind) {
  if (kind == kDeadly && c.isHero) return true;
  return c.blockMode == 2 && kind != kPassable;
}

}  // namespace

bool Physics::TestLeft(Character& c, const EdgeSamples& rows, bool& dies) {
  const EdgeHit hit = SampleVertical(c, c.left, rows);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) return false;
  c.pushedLeft = true;
  c.inertiaX = 0;
  c.left += 32 - DotInBlock(c.left);
  c.RefreshBox();
  FireBlockHit(c, flow::kTriggerBlockLeftRight, flow::kTriggerBlockLeft);
  return true;
}

bool Physics::TestRight(Character& c, const EdgeSamples& rows, bool& dies) {
  const EdgeHit hit = SampleVertical(c, c.right, rows);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) return false;
  c.pushedRight = true;
  c.inertiaX = 0;
  c.left -= DotInBlock(c.right) + 1;
  c.RefreshBox();
  FireBlockHit(c, flow::kTriggerBlockLeftRight, flow::kTriggerBlockRight);
  return true;
}

bool Physics::TestTop(Character& c, const EdgeSamples& columns, bool& dies) {
  const EdgeHit hit = SampleHorizontal(c, c.top, columns);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) return false;
  c.pushedTop = true;
  c.moveY = 0;
  c.inertiaY = 0;
  c.ceilingHit = true;
  c.jumpRising = false;
  if (!switches_.ceilingKeepsKnockback) c.knockbackY = 0;
  c.top += 32 - DotInBlock(c.top);
  c.RefreshBox();
  FireBlockHit(c, flow::kTriggerBlockUpDown, flow::kTriggerBlockUp);
  return true;
}

void Physics::Land(Character& c, long long cell) {
  const double speedBefore = c.moveY;
  if (c.isHero) {
    EdgeSamples spread;
    SamplesSpread(c, c.scale + ((c.scale % 2) ? 2 : 1), spread);
    c.lastFloorBlock = SampleHorizontal(c, c.bottom, spread).cell;
  }
  c.floorBlock = cell;
  c.pushedBottom = true;
  c.moveY = 0;
  c.inertiaY = 0;
  c.knockedBack = false;
  c.airCount = 0;
  c.falling = false;
  c.jumpFrames = 0;
  c.jumpArmed = false;
  c.jumpRising = false;
  c.jumpDone = false;
  c.ceilingHit = false;
  c.top -= DotInBlock(c.bottom) + 1;
  c.RefreshBox();
  // Ground stick: a character that settled slowly keeps pressing on the
  // ground, so the next sub-step finds the floor again.
  if (!c.riding && speedBefore >= 0 && speedBefore <= 1.0 / speed_.subStepsReal) {
    c.moveY = switches_.groundStickAddsOne ? c.moveY + 1 : 1.32 / speed_.subStepsReal;
  }
  FireBlockHit(c, flow::kTriggerBlockUpDown, flow::kTriggerBlockDown);
}

bool Physics::TestBottom(Character& c, const EdgeSamples& columns, bool& dies) {
  const EdgeHit hit = SampleHorizontal(c, c.bottom, columns);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) {
    c.floorBlock = -1;
    if (!(c.isHero && c.riding)) {
      c.airCount += 1;
      if (c.airCount >= speed_.fallDelay) c.falling = true;
    }
    return false;
  }
  c.floorBlock = hit.cell;
  if (c.moveY >= 0 || c.flying || switches_.landWhileRising) {
    Land(c, hit.cell);
    return true;
  }
  return false;
}

int Physics::ResolveBlocksX(Character& c, bool rightFirst) {
  if (c.flying && c.blockMode == 0) return kResolved;
  bool dies = false;
  EdgeSamples rows;
  SamplesDown(c, rows);
  if (rightFirst) {
    TestRight(c, rows, dies);
    TestLeft(c, rows, dies);
  } else {
    TestLeft(c, rows, dies);
    TestRight(c, rows, dies);
  }
  return dies ? kDies : kResolved;
}

int Physics::ResolveBlocksY(Character& c, bool bottomFirst) {
  if (c.flying && c.blockMode == 0) return kResolved;
  bool dies = false;
  EdgeSamples columns;
  SamplesAlong(c, columns);
  if (bottomFirst) {
    TestBottom(c, columns, dies);
    TestTop(c, columns, dies);
  } else {
    TestTop(c, columns, dies);
    TestBottom(c, columns, dies);
  }
  return dies ? kDies : kResolved;
}

int Physics::ResolveBlocksX(Character& c) {
  const bool rightFirst = (c.flying && c.blockMode == 1) || c.moveX > 0;
  return ResolveBlocksX(c, rightFirst);
}

int Physics::ResolveBlocksY(Character& c) {
  const bool bottomFirst = (c.flying && c.blockMode == 1) || c.moveY > 0;
  return ResolveBlocksY(c, bottomFirst);
}

}  // namespace play
