#pragma once
// A placed item of a running stage: its box, whether it takes part and is
// drawn, how it may be taken, how long it lives and what it does to the
// hero that takes it (its own copy of the definition).

#include <cstdint>

#include "defs/item_data.h"
#include "play/character.h"

namespace play {

// How an item may be taken.
enum PickRule : int8_t {
  kPickOnce = 0,       // taken once, then gone
  kPickEveryTouch = 1, // takes effect again each time it is touched anew
  kPickNever = 2,
};

struct Item {
  int32_t serial = 0;  // from the stage's item placement count
  // The drawn box (a 32 x 32 cell times the scale) and the box that touches.
  double left = 0;
  double top = 0;
  int32_t width = kBlockDots;
  int32_t height = kBlockDots;
  Rect hitBox;

  bool active = true;  // the appearance conditions hold in this sub-step
  bool latchedAppearance = false;
  bool hidden = false;
  int8_t pickRule = kPickOnce;
  int32_t lifetime = 2147483647;  // sub-steps left; this value never ends
  int8_t layer = 6;
  bool removed = false;  // leaves the item list at the end of the sub-step
  defs::ItemData effect;

  Rect Box() const { return {left, top, left + width - 1, top + height - 1}; }
};

// Whether two boxes (edges included) share a dot.
inline bool Overlaps(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace play
