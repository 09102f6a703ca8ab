#include "play/status/overlap_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "play/prefetch.h"
#include "play/status/attacks.h"

namespace play {
namespace {

constexpr int32_t kMostCellsABoxFills = 16;

constexpr int32_t kMostCellsASide = 1024;
constexpr double kSmallestCell = 32;
constexpr double kWidestGrid = 1e300;

bool AnyNaN(const Rect& r) {
  return std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom);
}

bool AllFinite(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace

void OverlapIndex::Build(Lists lists, Rect Character::*box, size_t askers) {
  box_ = box;
  askers_ = askers;
  grid_ = askers >= kFewAskers;
  doubtful_ = false;
  characters_.clear();
  entries_.clear();
  listSizes_.clear();
  size_t count = 0;
  for (const std::vector<Character*>& list : lists) count += list.size();
  // The index lives for one pass of the contacts: its arrays grow once.
  characters_.reserve(count);
  entries_.reserve(count);
  for (size_t l = 0; l < lists.size(); ++l) {
    const std::vector<Character*>& list = lists[l];
    listSizes_.push_back(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      if (i + kPrefetchAhead < list.size()) Prefetch(&(list[i + kPrefetchAhead]->*box));
      characters_.push_back(list[i]);
      entries_.push_back({list[i]->*box, {static_cast<int32_t>(l), static_cast<int32_t>(i)}, {-1, -1, -1, -1}});
    }
  }
  if (grid_) BuildGrid();
}

void OverlapIndex::BuildGrid() {
  everywhere_.clear();
  finite_.clear();
  finite_.reserve(entries_.size());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  reaches_.assign(entries_.size(), Rect{-kInf, -kInf, kInf, kInf});
  // The grid covers the boxes with finite edges, in cells of about the
  // area each box has to itself. An edge that is not a number fails every
  // comparison: such a box overlaps nothing and is left out.
  double left = 0, top = 0, right = 0, bottom = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Rect& r = entries_[i].box;
    if (!AllFinite(r)) {
      if (AnyNaN(r)) {
        reaches_[i] = Rect{kInf, kInf, -kInf, -kInf};
      } else {
        everywhere_.push_back(static_cast<int32_t>(i));
      }
      continue;
    }
    const Rect h = Hull(r);
    if (finite_.empty()) {
      left = h.left, top = h.top, right = h.right, bottom = h.bottom;
    } else {
      left = std::min(left, h.left), top = std::min(top, h.top);
      right = std::max(right, h.right), bottom = std::max(bottom, h.bottom);
    }
    finite_.push_back(static_cast<int32_t>(i));
  }
  const double width = right - left + 1;
  const double height = bottom - top + 1;
  if (!(width < kWidestGrid && height < kWidestGrid)) {
    // Boxes spread too far for a grid's arithmetic: everyone is near everyone.
    grid_ = false;
    return;
  }
  cellSide_ = std::max({kSmallestCell,
                        std::sqrt(width * height / static_cast<double>(std::max<size_t>(finite_.size(), 1))),
                        width / kMostCellsASide, height / kMostCellsASide});
  perCell_ = 1.0 / cellSide_;
  originX_ = left;
  originY_ = top;
  columns_ = static_cast<int32_t>(std::min<double>(std::floor(width / cellSide_) + 1, kMostCellsASide));
  rows_ = static_cast<int32_t>(std::min<double>(std::floor(height / cellSide_) + 1, kMostCellsASide));
  lastColumn_ = columns_ - 1;
  lastRow_ = rows_ - 1;

  // Two passes: count the entries of each cell, then place them.
  cellStarts_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
  for (const int32_t i : finite_) {
    Entry& e = entries_[static_cast<size_t>(i)];
    const Rect h = Hull(e.box);
    const Rect reach{h.left - kReach, h.top - kReach, h.right + kReach, h.bottom + kReach};
    const CellRange c = CellsOf(reach);
    if (int64_t{c.x1 - c.x0 + 1} * (c.y1 - c.y0 + 1) > kMostCellsABoxFills) {
      everywhere_.push_back(i);
      continue;
    }
    e.cells = c;
    reaches_[static_cast<size_t>(i)] = reach;
    for (int32_t y = c.y0; y <= c.y1; ++y) {
      for (int32_t x = c.x0; x <= c.x1; ++x) ++cellStarts_[static_cast<size_t>(CellIndex(x, y)) + 1];
    }
  }
  for (size_t c = 1; c < cellStarts_.size(); ++c) cellStarts_[c] += cellStarts_[c - 1];
  cellEntries_.resize(static_cast<size_t>(cellStarts_.back()));
  cellSlots_.resize(cellEntries_.size());
  filled_.assign(cellStarts_.begin(), cellStarts_.end() - 1);
  for (const int32_t i : finite_) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    const CellRange& c = e.cells;
    if (c.x0 < 0) continue;  // in everywhere_
    for (int32_t y = c.y0; y <= c.y1; ++y) {
      for (int32_t x = c.x0; x <= c.x1; ++x) {
        const size_t slot = static_cast<size_t>(filled_[static_cast<size_t>(CellIndex(x, y))]++);
        cellEntries_[slot] = i;
        cellSlots_[slot] = {e.box, e.place, c.x0, c.y0};
      }
    }
  }
}

// A box moved within its reach overlaps only boxes that share one of its
// cells. A box left out of the grid for an edge that is not a number has an
// empty reach: the grid is built again when it is checked.
inline bool OverlapIndex::StillFiled(size_t at, const Rect& now) const {
  const Rect& reach = reaches_[at];
  const Rect h = Hull(now);
  return (h.left >= reach.left) & (h.top >= reach.top) & (h.right <= reach.right) & (h.bottom <= reach.bottom);
}

void OverlapIndex::Refresh(Lists lists, Rect Character::*box) {
  if (!doubtful_) return;
  doubtful_ = false;
  bool same = box == box_ && lists.size() == listSizes_.size();
  size_t at = 0;
  for (size_t l = 0; same && l < lists.size(); ++l) {
    same = lists[l].size() == listSizes_[l];
    for (size_t i = 0; same && i < lists[l].size(); ++i, ++at) same = lists[l][i] == characters_[at];
  }
  // Without a grid every box is tested; an index meant for many questions
  // tries the grid again.
  if (!grid_ && askers_ >= kFewAskers) same = false;
  for (size_t i = 0; same && i < characters_.size(); ++i) {
    if (i + kPrefetchAhead < characters_.size()) Prefetch(&(characters_[i + kPrefetchAhead]->*box));
    const Rect now = characters_[i]->*box;
    same = !grid_ || StillFiled(i, now);
    entries_[i].box = now;
  }
  if (!same) {
    Build(lists, box, askers_);
    return;
  }
  if (grid_) {
    for (size_t slot = 0; slot < cellSlots_.size(); ++slot) {
      cellSlots_[slot].box = entries_[static_cast<size_t>(cellEntries_[slot])].box;
    }
  }
}

void OverlapIndex::Renew(Lists lists, Rect Character::*box, size_t askers) {
  if ((askers >= kFewAskers) != (askers_ >= kFewAskers) || box != box_) {
    Build(lists, box, askers);
    return;
  }
  askers_ = askers;
  doubtful_ = true;
  Refresh(lists, box);
}

// A box with an edge that is not a number fails every comparison, asked or
// held: it needs no test of its own.
void OverlapIndex::CandidatesAnywhere(const Rect& r, std::vector<Place>& out) {
  const CellRange c = grid_ ? CellsOf(Hull(r)) : CellRange{};
  if (!grid_ || int64_t{c.x1 - c.x0 + 1} * (c.y1 - c.y0 + 1) > static_cast<int64_t>(entries_.size())) {
    // Few boxes, or a box over more cells than there are boxes: every box is near it.
    for (const Entry& e : entries_) AddOverlapping(e.box, e.place, r, out);
    return;
  }
  const bool oneCell = c.x0 == c.x1 && c.y0 == c.y1;
  if (oneCell) {
    AddFromCell(static_cast<size_t>(CellIndex(c.x0, c.y0)), r, out);
  } else {
    for (int32_t y = c.y0; y <= c.y1; ++y) {
      for (int32_t x = c.x0; x <= c.x1; ++x) {
        const size_t cell = static_cast<size_t>(CellIndex(x, y));
        for (int32_t at = cellStarts_[cell]; at < cellStarts_[cell + 1]; ++at) {
          const Slot& s = cellSlots_[static_cast<size_t>(at)];
          // A box in several of the asked cells is answered from the first
          // cell that both cover.
          if (std::max(s.firstColumn, c.x0) == x && std::max(s.firstRow, c.y0) == y) {
            AddOverlapping(s.box, s.place, r, out);
          }
        }
      }
    }
  }
  for (const int32_t i : everywhere_) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    AddOverlapping(e.box, e.place, r, out);
  }
  // One cell holds its entries in list order; more cells and everywhere_ do not.
  if (out.size() > 1 && (!oneCell || !everywhere_.empty())) std::sort(out.begin(), out.end());
}

void OverlapIndex::OverlappingPairs(std::vector<Pair>& out) const {
  out.clear();
  auto offer = [&out](const Rect& a, Place pa, const Rect& b, Place pb) {
    if (pa.list == pb.list || !BoxesOverlap(a, b)) return;
    out.push_back(pa < pb ? Pair{pa, pb} : Pair{pb, pa});
  };
  if (!grid_) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      for (size_t j = i + 1; j < entries_.size(); ++j) {
        offer(entries_[i].box, entries_[i].place, entries_[j].box, entries_[j].place);
      }
    }
  } else {
    // Two boxes in several cells together meet in the first cell both cover.
    for (int32_t cell = 0; cell + 1 < static_cast<int32_t>(cellStarts_.size()); ++cell) {
      const int32_t x = cell % columns_;
      const int32_t y = cell / columns_;
      const int32_t end = cellStarts_[static_cast<size_t>(cell) + 1];
      for (int32_t i = cellStarts_[static_cast<size_t>(cell)]; i < end; ++i) {
        const Slot& a = cellSlots_[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j < end; ++j) {
          const Slot& b = cellSlots_[static_cast<size_t>(j)];
          if (std::max(a.firstColumn, b.firstColumn) == x && std::max(a.firstRow, b.firstRow) == y) {
            offer(a.box, a.place, b.box, b.place);
          }
        }
      }
    }
    // A box everywhere meets every box with a number for each edge, and the
    // other boxes everywhere once.
    for (size_t k = 0; k < everywhere_.size(); ++k) {
      const Entry& a = entries_[static_cast<size_t>(everywhere_[k])];
      for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& b = entries_[i];
        if (b.cells.x0 < 0) continue;  // everywhere too, or left out
        offer(a.box, a.place, b.box, b.place);
      }
      for (size_t l = k + 1; l < everywhere_.size(); ++l) {
        const Entry& b = entries_[static_cast<size_t>(everywhere_[l])];
        offer(a.box, a.place, b.box, b.place);
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace play
