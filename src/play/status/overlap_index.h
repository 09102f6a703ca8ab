#pragma once
// Which characters of a list may overlap a box, without testing them all:
// the list's boxes sorted by their left edges, searched from one widest box
// to the left of the asked box onwards. The answer is every position whose
// box overlaps the asked one and perhaps a few more, in list order; the
// caller still tests each with BoxesOverlap.
//
// The index holds the boxes as they were when it was built. After anything
// that may have moved them the caller marks it doubtful; Refresh then
// compares the list and its boxes with the held ones and rebuilds only when
// they differ.

#include <cstdint>
#include <vector>

#include "play/character.h"

namespace play {

class OverlapIndex {
 public:
  // Indexes `box` (e.g. &Character::attackBox) of every character of `list`.
  void Build(const std::vector<Character*>& list, Rect Character::*box);
  void MarkDoubtful() { doubtful_ = true; }
  // Builds the index again if it is doubtful and `list` or its boxes differ.
  void Refresh(const std::vector<Character*>& list, Rect Character::*box);
  // The positions whose box may overlap `r`, ascending, in `out`.
  void Candidates(const Rect& r, std::vector<int32_t>& out) const;

 private:
  // A box as the span of its edges (a box may have its right edge left of
  // its left one and still overlap others).
  struct Span {
    double x0 = 0;
    double x1 = 0;
    double y0 = 0;
    double y1 = 0;
    int32_t position = 0;
  };

  std::vector<Character*> characters_;
  std::vector<Rect> boxes_;
  std::vector<Span> byLeft_;
  double widest_ = 0;
  bool answerAll_ = false;  // a box too wide for the search
  bool doubtful_ = false;
};

}  // namespace play
