#include "play/status/overlap_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "play/status/attacks.h"

namespace play {
namespace {

constexpr int32_t kMostCellsABoxFills = 16;

constexpr int32_t kMostCellsASide = 1024;
constexpr double kSmallestCell = 32;
constexpr double kWidestGrid = 1e300;

bool SameBox(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

bool AnyNaN(const Rect& r) {
  return std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom);
}

bool AllFinite(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// A box as the span of its edges: a box may have its right edge left of its
// left one and still overlap others, but never outside this span.
Rect Hull(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The cell of a dot along one side of the grid, held inside the grid; a
// larger dot never has a smaller cell, so boxes that overlap always share one.
int32_t CellAlong(double dot, double origin, double perCell, int32_t count) {
  const double cell = (dot - origin) * perCell;
  if (!(cell > 0)) return 0;
  return cell >= count - 1 ? count - 1 : static_cast<int32_t>(cell);
}

}  // namespace

// Inline: every question asks it.
inline OverlapIndex::CellRange OverlapIndex::CellsOf(double x0, double y0, double x1, double y1) const {
  return {CellAlong(x0, originX_, perCell_, columns_), CellAlong(y0, originY_, perCell_, rows_),
          CellAlong(x1, originX_, perCell_, columns_), CellAlong(y1, originY_, perCell_, rows_)};
}

void OverlapIndex::Build(Lists lists, Rect Character::*box, size_t askers) {
  askers_ = askers;
  grid_ = askers >= kFewAskers;
  characters_.clear();
  boxes_.clear();
  places_.clear();
  listSizes_.clear();
  everywhere_.clear();
  doubtful_ = false;
  for (size_t l = 0; l < lists.size(); ++l) {
    listSizes_.push_back(lists[l].size());
    for (size_t i = 0; i < lists[l].size(); ++i) {
      characters_.push_back(lists[l][i]);
      places_.push_back({static_cast<int32_t>(l), static_cast<int32_t>(i)});
      boxes_.push_back(lists[l][i]->*box);
    }
  }
  if (!grid_) return;

  // The grid covers the boxes with finite edges, in cells of about the
  // area each box has to itself.
  double left = 0, top = 0, right = 0, bottom = 0;
  size_t counted = 0;
  for (const Rect& r : boxes_) {
    if (!AllFinite(r)) continue;
    const Rect h = Hull(r);
    if (counted++ == 0) {
      left = h.left, top = h.top, right = h.right, bottom = h.bottom;
    } else {
      left = std::min(left, h.left), top = std::min(top, h.top);
      right = std::max(right, h.right), bottom = std::max(bottom, h.bottom);
    }
  }
  const double width = right - left + 1;
  const double height = bottom - top + 1;
  if (!(width < kWidestGrid && height < kWidestGrid)) {
    // Boxes spread too far for a grid's arithmetic: everyone is near everyone.
    grid_ = false;
    return;
  }
  cellSide_ = std::max({kSmallestCell, std::sqrt(width * height / static_cast<double>(std::max<size_t>(counted, 1))),
                        width / kMostCellsASide, height / kMostCellsASide});
  perCell_ = 1.0 / cellSide_;
  originX_ = left;
  originY_ = top;
  columns_ = static_cast<int32_t>(std::min<double>(std::floor(width / cellSide_) + 1, kMostCellsASide));
  rows_ = static_cast<int32_t>(std::min<double>(std::floor(height / cellSide_) + 1, kMostCellsASide));

  // Two passes: count the entries of each cell, then place them.
  cellStarts_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
  ranges_.assign(boxes_.size(), CellRange{-1, -1, -1, -1});
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Rect& r = boxes_[i];
    // An edge that is not a number fails every comparison: such a box
    // overlaps nothing.
    if (AnyNaN(r)) continue;
    const Rect h = Hull(r);
    const CellRange c = CellsOf(h.left, h.top, h.right, h.bottom);
    const int64_t cells = int64_t{c.x1 - c.x0 + 1} * (c.y1 - c.y0 + 1);
    if (!AllFinite(r) || cells > kMostCellsABoxFills) {
      everywhere_.push_back(static_cast<int32_t>(i));
      continue;
    }
    ranges_[i] = c;
    for (int32_t y = c.y0; y <= c.y1; ++y) {
      for (int32_t x = c.x0; x <= c.x1; ++x) ++cellStarts_[static_cast<size_t>(CellIndex(x, y)) + 1];
    }
  }
  for (size_t c = 1; c < cellStarts_.size(); ++c) cellStarts_[c] += cellStarts_[c - 1];
  cellEntries_.assign(static_cast<size_t>(cellStarts_.back()), 0);
  filled_.assign(cellStarts_.begin(), cellStarts_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const CellRange& c = ranges_[i];
    if (c.x0 < 0) continue;  // not in the grid
    for (int32_t y = c.y0; y <= c.y1; ++y) {
      for (int32_t x = c.x0; x <= c.x1; ++x) {
        cellEntries_[static_cast<size_t>(filled_[static_cast<size_t>(CellIndex(x, y))]++)] = static_cast<int32_t>(i);
      }
    }
  }
}

void OverlapIndex::Refresh(Lists lists, Rect Character::*box) {
  if (!doubtful_) return;
  doubtful_ = false;
  bool same = lists.size() == listSizes_.size();
  size_t at = 0;
  for (size_t l = 0; same && l < lists.size(); ++l) {
    same = lists[l].size() == listSizes_[l];
    for (size_t i = 0; same && i < lists[l].size(); ++i, ++at) {
      same = lists[l][i] == characters_[at] && SameBox(lists[l][i]->*box, boxes_[at]);
    }
  }
  if (!same) Build(lists, box, askers_);
}

void OverlapIndex::Candidates(const Rect& r, std::vector<Place>& out) {
  out.clear();
  if (AnyNaN(r)) return;
  const auto addIfOverlaps = [&](int32_t entry) {
    const size_t i = static_cast<size_t>(entry);
    if (BoxesOverlap(boxes_[i], r)) out.push_back(places_[i]);
  };
  const Rect h = Hull(r);
  const CellRange c = grid_ ? CellsOf(h.left, h.top, h.right, h.bottom) : CellRange{};
  if (!grid_ || int64_t{c.x1 - c.x0 + 1} * (c.y1 - c.y0 + 1) > static_cast<int64_t>(places_.size())) {
    // Few boxes, or a box over more cells than there are boxes: every box is near it.
    for (size_t i = 0; i < places_.size(); ++i) addIfOverlaps(static_cast<int32_t>(i));
    return;
  }
  if (c.x0 == c.x1 && c.y0 == c.y1 && everywhere_.empty()) {
    // One cell: its entries are in list order already.
    const size_t cell = static_cast<size_t>(CellIndex(c.x0, c.y0));
    for (int32_t at = cellStarts_[cell]; at < cellStarts_[cell + 1]; ++at) {
      addIfOverlaps(cellEntries_[static_cast<size_t>(at)]);
    }
    return;
  }
  found_ = everywhere_;
  for (int32_t y = c.y0; y <= c.y1; ++y) {
    for (int32_t x = c.x0; x <= c.x1; ++x) {
      const size_t cell = static_cast<size_t>(CellIndex(x, y));
      found_.insert(found_.end(), cellEntries_.begin() + cellStarts_[cell], cellEntries_.begin() + cellStarts_[cell + 1]);
    }
  }
  // A box in several cells is found once in each.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  for (const int32_t i : found_) addIfOverlaps(i);
}

}  // namespace play
