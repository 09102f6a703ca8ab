#pragma once
// Which characters of some lists may overlap a box, without testing them
// all: a uniform grid over the boxes, about one box to a cell, each cell
// holding the boxes that reach into it. The answer is every place whose box,
// as held, overlaps the asked one, in list order: a caller that refreshed the
// index need not test the boxes again, and never touches the characters that
// are not near.
//
// The index holds the boxes as they were when it was built or last
// refreshed. After anything that may have moved them the caller marks it
// doubtful; Refresh then takes the boxes as they are now. Each box is filed
// under the cells of its box grown by kReach dots each way, so a box that
// moved less than that keeps its cells and only its held copy changes: the
// grid is built again only when the lists differ or a box went further.
// An index kept from one sub-step to the next is renewed so, cheaply, as the
// characters move a little each sub-step.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "play/character.h"
#include "play/status/attacks.h"

namespace play {

class OverlapIndex {
 public:
  using Lists = std::span<const std::vector<Character*>>;
  // Fewer questions than this are answered with every place.
  static constexpr size_t kFewAskers = 16;
  // How far, in dots, a box may move and keep its cells.
  static constexpr double kReach = 16;
  // A character's list and its position in it.
  struct Place {
    int32_t list = 0;
    int32_t position = 0;
    auto operator<=>(const Place&) const = default;
  };

  // Indexes `box` (e.g. &Character::attackBox) of every character of
  // `lists`, for about `askers` questions: for a few the grid would cost
  // more than it saves, and every place is the answer.
  void Build(Lists lists, Rect Character::*box, size_t askers);
  void MarkDoubtful() { doubtful_ = true; }
  // Takes the boxes as they are now if the index is doubtful: builds it
  // again if `lists` differ or a box moved out of its cells.
  void Refresh(Lists lists, Rect Character::*box);
  // Brings the index up to `lists` and their boxes as they are now, for
  // about `askers` questions, keeping the grid where it can.
  void Renew(Lists lists, Rect Character::*box, size_t askers);
  // The places whose held box overlaps `r`, in list order, in `out`.
  void Candidates(const Rect& r, std::vector<Place>& out) {
    out.clear();
    if (grid_ && everywhere_.empty()) {
      const CellRange c = CellsOf(Hull(r));
      if (c.x0 == c.x1 && c.y0 == c.y1) {
        AddFromCell(static_cast<size_t>(CellIndex(c.x0, c.y0)), r, out);
        return;
      }
    }
    CandidatesAnywhere(r, out);
  }
  // Two places whose held boxes overlap: the one of the earlier list first.
  struct Pair {
    Place first;
    Place second;
    auto operator<=>(const Pair&) const = default;
  };
  // Every pair of places of different lists whose held boxes overlap, once
  // each, in order, in `out`: what each box's question would answer about
  // the lists after its own, without asking them one by one.
  void OverlappingPairs(std::vector<Pair>& out) const;

 private:
  struct CellRange {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
  };
  // A held box, where it stands in the lists, and the cells it fills (x0 is
  // -1 for a box outside the grid).
  struct Entry {
    Rect box;
    Place place;
    CellRange cells;
  };
  // An entry as a cell holds it: a copy of its held box, where it stands in
  // the lists and the first cell it fills, so that a question reads one run
  // of memory.
  struct Slot {
    Rect box;
    Place place;
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
  };
  // A box as the span of its edges: a box may have its right edge left of
  // its left one and still overlap others, but never outside this span.
  static Rect Hull(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
  }
  // The cell of a dot along one side of the grid, held inside the grid (a
  // dot that is not a number is in the first); a larger dot never has a
  // smaller cell, so boxes that overlap always share one.
  static int32_t CellAlong(double dot, double origin, double perCell, double lastCell) {
    return static_cast<int32_t>(std::min(std::max(0.0, (dot - origin) * perCell), lastCell));
  }
  CellRange CellsOf(const Rect& hull) const {
    return {CellAlong(hull.left, originX_, perCell_, lastColumn_), CellAlong(hull.top, originY_, perCell_, lastRow_),
            CellAlong(hull.right, originX_, perCell_, lastColumn_),
            CellAlong(hull.bottom, originY_, perCell_, lastRow_)};
  }
  int32_t CellIndex(int32_t x, int32_t y) const { return y * columns_ + x; }
  // Candidates of a box over several cells, or with boxes everywhere.
  void CandidatesAnywhere(const Rect& r, std::vector<Place>& out);
  void BuildGrid();
  static void AddOverlapping(const Rect& box, Place place, const Rect& r, std::vector<Place>& out) {
    if (BoxesOverlap(box, r)) out.push_back(place);
  }
  // The boxes of one cell that overlap `r`: most questions fall into one
  // cell, which holds each of its boxes once and in list order.
  void AddFromCell(size_t cell, const Rect& r, std::vector<Place>& out) const {
    for (int32_t at = cellStarts_[cell]; at < cellStarts_[cell + 1]; ++at) {
      const Slot& s = cellSlots_[static_cast<size_t>(at)];
      AddOverlapping(s.box, s.place, r, out);
    }
  }
  // Whether the held box of entry `at`, moved to `now`, is still answered
  // rightly from the cells it is filed under.
  bool StillFiled(size_t at, const Rect& now) const;

  std::vector<Character*> characters_;  // every list's, one after the other
  std::vector<Entry> entries_;          // the same order
  // The same order: the span within which each box keeps its cells (every
  // dot for a box in everywhere_).
  std::vector<Rect> reaches_;
  Rect Character::*box_ = nullptr;
  std::vector<size_t> listSizes_;
  // The grid: cell c holds entries cellStarts_[c] .. cellStarts_[c + 1] of
  // cellEntries_ (indexes into entries_) and of cellSlots_. Boxes that would
  // fill many cells (or have an endless edge) are in everywhere_; a box with
  // an edge that is not a number overlaps nothing and is in neither.
  double originX_ = 0;
  double originY_ = 0;
  double cellSide_ = 1;
  double perCell_ = 1;  // 1 / cellSide_
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  double lastColumn_ = 0;  // columns_ - 1
  double lastRow_ = 0;     // rows_ - 1
  std::vector<int32_t> cellStarts_;
  std::vector<int32_t> cellEntries_;
  std::vector<Slot> cellSlots_;
  std::vector<int32_t> everywhere_;
  // Scratch space of Build, kept for its capacity: the entries with finite
  // edges, and the next free slot of each cell.
  std::vector<int32_t> finite_;
  std::vector<int32_t> filled_;
  bool doubtful_ = false;
  bool grid_ = false;
  size_t askers_ = 0;
};

}  // namespace play
