// Resolution of a character's box against the block grid: edges are sampled
// at scale + 1 points, the highest kind wins, and a blocked edge snaps onto
// the block boundary.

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

// A vertical edge at `x`: samples at top, top + (baseHeight − 1), … down the
// box; the highest kind wins, the first sample on a tie.
Physics::EdgeHit Physics::SampleVertical(const Character& c, double x) {
  EdgeHit hit;
  const double step = c.baseHeight - 1;
  const long long column = BlockMap::CellCoordinate(x);
  for (int i = 0; i <= c.scale; ++i) {
    const double y = c.top + step * i;
    const long long index = map_.IndexOfCell(column, BlockMap::CellCoordinate(y));
    const int8_t kind = map_.KindAt(index, c.faction);
    if (hit.cell < 0 || kind > hit.kind) {
      hit.kind = kind;
      hit.cell = index;
    }
  }
  return hit;
}

// A horizontal edge at `y`. With `spreadToRight` the samples are spread
// evenly from left to right, the last exactly at right (a hero's landing);
// otherwise they step by baseWidth − 1 from left. The highest kind wins; a
// tie goes to the sample nearest the centre.
Physics::EdgeHit Physics::SampleHorizontal(const Character& c, double y, int samples, bool spreadToRight) {
  EdgeHit hit;
  const double centre = (c.left + c.right) / 2;
  double bestDistance = 0;
  const long long row = BlockMap::CellCoordinate(y);
  for (int i = 0; i < samples; ++i) {
    double x;
    if (spreadToRight) {
      x = samples > 1 ? c.left + (c.right - c.left) * i / (samples - 1) : c.left;
      if (i == samples - 1) x = c.right;
    } else {
      x = c.left + static_cast<double>(c.baseWidth - 1) * i;
    }
    const long long index = map_.IndexOfCell(BlockMap::CellCoordinate(x), row);
    const int8_t kind = map_.KindAt(index, c.faction);
    const double distance = std::fabs(x - centre);
    if (hit.cell < 0 || kind > hit.kind || (kind == hit.kind && distance < bestDistance)) {
      hit.kind = kind;
      hit.cell = index;
      bestDistance = distance;
    }
  }
  return hit;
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

bool Physics::TestLeft(Character& c, bool& dies) {
  const EdgeHit hit = SampleVertical(c, c.left);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) return false;
  c.pushedLeft = true;
  c.inertiaX = 0;
  c.left += 32 - DotInBlock(c.left);
  c.RefreshBox();
  FireBlockHit(c, flow::kTriggerBlockLeftRight, flow::kTriggerBlockLeft);
  return true;
}

bool Physics::TestRight(Character& c, bool& dies) {
  const EdgeHit hit = SampleVertical(c, c.right);
  if (Kills(c, hit.kind)) dies = true;
  if (!Blocks(hit.kind)) return false;
  c.pushedRight = true;
  c.inertiaX = 0;
  c.left -= DotInBlock(c.right) + 1;
  c.RefreshBox();
  FireBlockHit(c, flow::kTriggerBlockLeftRight, flow::kTriggerBlockRight);
  return true;
}

bool Physics::TestTop(Character& c, bool& dies) {
  const EdgeHit hit = SampleHorizontal(c, c.top, c.scale + 1, false);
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
    const int samples = c.scale + ((c.scale % 2) ? 2 : 1);
    c.lastFloorBlock = SampleHorizontal(c, c.bottom, samples, true).cell;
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

bool Physics::TestBottom(Character& c, bool& dies) {
  const EdgeHit hit = SampleHorizontal(c, c.bottom, c.scale + 1, false);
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
  if (rightFirst) {
    TestRight(c, dies);
    TestLeft(c, dies);
  } else {
    TestLeft(c, dies);
    TestRight(c, dies);
  }
  return dies ? kDies : kResolved;
}

int Physics::ResolveBlocksY(Character& c, bool bottomFirst) {
  if (c.flying && c.blockMode == 0) return kResolved;
  bool dies = false;
  if (bottomFirst) {
    TestBottom(c, dies);
    TestTop(c, dies);
  } else {
    TestTop(c, dies);
    TestBottom(c, dies);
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
