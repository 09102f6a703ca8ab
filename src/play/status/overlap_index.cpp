#include "play/status/overlap_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace play {
namespace {

// Wider than this, a box makes the index answer every position.
constexpr double kWidestSearched = 1e12;

bool SameBox(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

bool AnyNaN(const Rect& r) {
  return std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom);
}

}  // namespace

void OverlapIndex::Build(const std::vector<Character*>& list, Rect Character::*box) {
  characters_ = list;
  boxes_.clear();
  byLeft_.clear();
  widest_ = 0;
  answerAll_ = false;
  doubtful_ = false;
  for (size_t i = 0; i < list.size(); ++i) {
    const Rect& r = list[i]->*box;
    boxes_.push_back(r);
    // An edge that is not a number fails every comparison: such a box
    // overlaps nothing.
    if (AnyNaN(r)) continue;
    Span s{std::min(r.left, r.right), std::max(r.left, r.right), std::min(r.top, r.bottom),
           std::max(r.top, r.bottom), static_cast<int32_t>(i)};
    const double width = s.x1 - s.x0;
    if (!(width <= kWidestSearched)) answerAll_ = true;
    widest_ = std::max(widest_, width);
    byLeft_.push_back(s);
  }
  std::sort(byLeft_.begin(), byLeft_.end(), [](const Span& a, const Span& b) {
    return a.x0 < b.x0 || (a.x0 == b.x0 && a.position < b.position);
  });
}

void OverlapIndex::Refresh(const std::vector<Character*>& list, Rect Character::*box) {
  if (!doubtful_) return;
  doubtful_ = false;
  bool same = list == characters_;
  for (size_t i = 0; same && i < list.size(); ++i) same = SameBox(list[i]->*box, boxes_[i]);
  if (!same) Build(list, box);
}

void OverlapIndex::Candidates(const Rect& r, std::vector<int32_t>& out) const {
  out.clear();
  if (answerAll_) {
    for (size_t i = 0; i < characters_.size(); ++i) out.push_back(static_cast<int32_t>(i));
    return;
  }
  if (AnyNaN(r)) return;
  const double x0 = std::min(r.left, r.right);
  const double x1 = std::max(r.left, r.right);
  const double y0 = std::min(r.top, r.bottom);
  const double y1 = std::max(r.top, r.bottom);
  // A box overlapping this one starts at most one widest box to the left of
  // it; a dot more (and a little for large coordinates) covers the rounding
  // of the widths.
  const double from = x0 - widest_ - 1.0 - std::fabs(x0) * 1e-9;
  auto it = std::lower_bound(byLeft_.begin(), byLeft_.end(), from, [](const Span& s, double x) { return s.x0 < x; });
  for (; it != byLeft_.end() && it->x0 <= x1; ++it) {
    if (it->x1 >= x0 && it->y0 <= y1 && y0 <= it->y1) out.push_back(it->position);
  }
  std::sort(out.begin(), out.end());
}

}  // namespace play
