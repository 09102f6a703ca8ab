/*
 * Fills the stage's cells from its block list, edits single cells during play, and works out the
 * kind of cells that depend on conditions or faction. After Build has laid out empty cells, each
 * block placed or cleared goes through Put, which keeps the cells and the small array of kinds in
 * step. KindForSpecial answers for the cells that Put marks as special.
 */
#include "play/block_map.h"

#include <algorithm>
#include <cmath>

#include "data/at.h"
#include "defs/stage_data.h"
#include "play/units.h"

namespace play {
namespace {

// The cell that holds `block`.
BlockCell CellOf(const defs::BlockData& block) {
  BlockCell cell;
  cell.block = &block;
  cell.kind = block.kind;
  cell.exemptFaction = block.exemptFaction;
  cell.floorEffect = block.floorEffect;
  cell.floorValue = block.floorValue;
  cell.itemTable = block.itemTable;
  cell.itemIndex = block.itemIndex;
  cell.conditional = !block.appearConditions.empty();
  return cell;
}

}  // namespace

// 40 columns give shift 6, a stride of 64; stopping at 30 keeps the shifted 1 within int32_t.
int32_t StrideShiftFor(int32_t n) {
  int32_t shift = 0;
  while (shift < 30 && (int32_t{1} << shift) < n) ++shift;
  return shift;
}

void BlockMap::Build(const defs::StageData& stage) {
  // Sizes come from the file: a damaged one may hold anything, so the sums
  // are made in 64 bits and a negative size counts as an empty stage.
  const int64_t width = std::max<int64_t>(stage.width, 0);
  const int64_t height = std::max<int64_t>(stage.height, 0);
  columns_ = static_cast<int32_t>(std::min<int64_t>(width + 2 * kMapMargin, int64_t{1} << 30));
  rows_ = static_cast<int32_t>(std::min<int64_t>(height + 2 * kMapMargin, int64_t{1} << 30));
  strideShift_ = StrideShiftFor(columns_);
  const uint64_t count = static_cast<uint64_t>(rows_) << strideShift_;
  cells_.assign(static_cast<size_t>(count), BlockCell{});
  plainKinds_.assign(static_cast<size_t>(count), kPassable);
  for (const defs::BlockData& block : stage.blocks) {
    const int32_t column = block.column + kMapMargin;
    const int32_t row = block.row + kMapMargin;
    // Tested on the block's own position: column -1 would land in margin column 9, which must stay
    // empty.
    if (block.column < 0 || block.row < 0 || block.column >= width || block.row >= height) continue;
    Put(static_cast<size_t>(IndexOf(column, row)), CellOf(block));
  }
}

void BlockMap::Put(size_t index, const BlockCell& cell) {
  cells_[index] = cell;
  const bool special = cell.conditional || cell.exemptFaction != kNoExemptFaction;
  plainKinds_[index] = special ? kSpecialCell : cell.kind;
}

int8_t BlockMap::KindForSpecial(BlockCell& cell, int32_t faction) {
  // Once a latched cell has appeared its conditions are not asked again; until then, a missing
  // appearance test leaves it passable.
  if (cell.conditional && !cell.appeared) {
    const defs::BlockData& block = *cell.block;
    const bool holds = appearance_ && appearance_->Holds(block.appearConditions, block.appearMode);
    if (!holds) return kPassable;
    if (block.appearLatch) cell.appeared = true;
  }
  // Comes after the conditions, so a query by the exempt faction can latch the cell too.
  if (cell.exemptFaction != kNoExemptFaction && faction == cell.exemptFaction) return kPassable;
  return cell.kind;
}

bool BlockMap::OnStage(int32_t column, int32_t row) const {
  // With 40 columns, 10 to 29 are on the stage.
  return column >= kMapMargin && row >= kMapMargin && column < columns_ - kMapMargin && row < rows_ - kMapMargin;
}

void BlockMap::SetBlock(int32_t column, int32_t row, const defs::BlockData& block) {
  if (OnStage(column, row)) Put(static_cast<size_t>(IndexOf(column, row)), CellOf(block));
}

void BlockMap::ClearBlock(int32_t column, int32_t row) {
  if (OnStage(column, row)) Put(static_cast<size_t>(IndexOf(column, row)), BlockCell{});
}

}  // namespace play
