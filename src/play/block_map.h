#pragma once
// The run-time block map of a stage: one cell per map position, row-major,
// (height + 20) rows of `stride` cells, where the stride is the smallest
// power of two at or above width + 20, so that the cell of a dot is a shift
// and an add. The stage's blocks sit at columns 10 .. width + 9 and rows
// 10 .. height + 9; the margin cells are empty.
//
// A cell keeps what play reads of its block (kind, floor effect, held item)
// and points at the block itself for its appearance conditions and picture.
// Beside the cells the map keeps one byte a cell with the kind of a plain
// cell (the edge tests of every moving object read only that: a small array
// stays in the cache where the cells would not).

#include <cstdint>
#include <vector>

#include "data/at.h"
#include "flow/cond.h"
#include "play/units.h"

namespace defs {
class BlockData;
class StageData;
}  // namespace defs

namespace play {

enum BlockKind : int8_t {
  kPassable = 0,  // "当たらない"
  kSolid = 1,     // "当たる"
  kDeadly = 2,    // "主人公が当たると即死": deadly to heroes, solid to everyone else
};

enum FloorEffect : int8_t {
  kFloorNone = 0,
  kFloorJump = 1,        // "ジャンプ X=高さ(hbl)"
  kFloorNoJump = 2,      // "ジャンプ禁止"
  kFloorSpeed = 3,       // "移動速度変更 X=％"
  kFloorMoveLeft = 4,    // "左移動 X=移動速度"
  kFloorMoveRight = 5,   // "右移動 X=移動速度"
};

inline constexpr uint8_t kNoExemptFaction = 255;

struct BlockCell {
  const defs::BlockData* block = nullptr;  // null: an empty cell
  int8_t kind = kPassable;
  uint8_t exemptFaction = kNoExemptFaction;
  int8_t floorEffect = kFloorNone;
  int32_t floorValue = 0;
  int8_t itemTable = 0;
  int16_t itemIndex = 0;
  bool conditional = false;  // the block has appearance conditions
  bool appeared = false;     // a latched block's conditions have held once
};

// Answers whether a block's appearance conditions hold now (for hero 1);
// the flow runtime provides it.
class AppearanceTest {
 public:
  virtual ~AppearanceTest() = default;
  virtual bool Holds(const std::vector<flow::cCond>& conditions, int8_t mode) = 0;
};

class BlockMap {
 public:
  // Builds the map of `stage` (whose block list must outlive the map). A
  // negative size counts as 0. Throws std::bad_alloc when the map cannot be
  // allocated.
  void Build(const defs::StageData& stage);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  int32_t stride() const { return 1 << strideShift_; }
  int32_t strideShift() const { return strideShift_; }
  size_t size() const { return cells_.size(); }

  // The cell index of a dot: (x >> 5) + ((y >> 5) << strideShift).
  long long IndexAt(double x, double y) const { return IndexOfCell(CellCoordinate(x), CellCoordinate(y)); }
  // The column or row of the cells that hold a dot coordinate, as IndexAt
  // counts it: an edge that is sampled at several points converts its
  // shared coordinate once.
  static long long CellCoordinate(double dot) {
    if (dot > -2147483648.0 && dot < 2147483648.0) return CellOf(dot);
    return static_cast<long long>(FloorDot(dot)) >> 5;
  }
  long long IndexOfCell(long long column, long long row) const { return column + row * (1LL << strideShift_); }
  long long IndexOf(int32_t column, int32_t row) const {
    return static_cast<long long>(column) + (static_cast<long long>(row) << strideShift_);
  }
  // The cell at an index; an index outside the map is reported through the
  // range-tested access and answers with cell 0 (an empty margin cell).
  BlockCell& Cell(long long index) {
    if (index >= 0 && static_cast<unsigned long long>(index) < cells_.size()) return cells_[static_cast<size_t>(index)];
    return data::At(cells_, index);
  }
  BlockCell& CellAt(double x, double y) { return Cell(IndexAt(x, y)); }
  // KindFor of the cell at an index (outside the map: as Cell answers).
  int8_t KindAt(long long index, int32_t faction) {
    const int8_t kind = PlainKindAt(index);
    return kind != kSpecialCell ? kind : KindFor(Cell(index), faction);
  }

  // The kind of the cell at an index if it is a plain cell of the map, read
  // from the small array; kSpecialCell when only KindAt can answer (a cell
  // with appearance conditions or an exempt faction, or an index outside
  // the map).
  int8_t PlainKindAt(long long index) const {
    const auto i = static_cast<unsigned long long>(index);
    return i < plainKinds_.size() ? plainKinds_[static_cast<size_t>(i)] : kSpecialCell;
  }
  static constexpr int8_t kSpecialCell = -1;

  // The kind of `cell` for a character or shot of `faction`: passable while
  // its appearance conditions do not hold (a latched cell keeps holding once
  // they have), passable for its exempt faction, else its kind.
  int8_t KindFor(BlockCell& cell, int32_t faction) {
    if (cell.conditional || cell.exemptFaction != kNoExemptFaction) return KindForSpecial(cell, faction);
    return cell.kind;
  }

  void SetAppearanceTest(AppearanceTest* test) { appearance_ = test; }

  // Whether the cell at block (column, row) of the map lies on the stage
  // (not in the margin).
  bool OnStage(int32_t column, int32_t row) const;
  // Puts `block` (which must outlive the map's use of it) into the cell at
  // (column, row), or empties that cell; nothing happens off the stage.
  void SetBlock(int32_t column, int32_t row, const defs::BlockData& block);
  void ClearBlock(int32_t column, int32_t row);

 private:
  // KindFor of a cell with appearance conditions or an exempt faction.
  int8_t KindForSpecial(BlockCell& cell, int32_t faction);
  void Put(size_t index, const BlockCell& cell);

  std::vector<BlockCell> cells_;
  std::vector<int8_t> plainKinds_;  // per cell: its kind, or kSpecialCell
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t strideShift_ = 0;
  AppearanceTest* appearance_ = nullptr;
};

// The smallest power of two at or above `n` (at least 1), as its log2.
int32_t StrideShiftFor(int32_t n);

}  // namespace play
