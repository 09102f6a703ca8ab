#pragma once
// The contacts of a sub-step: characters of factions that meet touch and
// strike each other with their bodies, shots of different factions cancel
// each other, and shots and swords hit the characters of the factions they
// meet.

#include <cstdint>

#include "play/character.h"

namespace play {

struct GameWorld;
class FlowDriver;

// Whether the characters and shots of two factions meet. The sides are the
// eight factions: every faction meets every other one, never its own.
bool FactionsMeet(int32_t a, int32_t b);

// Boxes overlap when neither lies wholly beyond the other, edges included.
// All four comparisons are made (one branch on the answer, not four).
inline bool BoxesOverlap(const Rect& a, const Rect& b) {
  return (a.left <= b.right) & (b.left <= a.right) & (a.top <= b.bottom) & (b.top <= a.bottom);
}

// One pass of the contacts, hits and cancelling. Returns 0 (go on),
// 1 (the stage has ended) or 2 (stop the sub-steps of this frame: hero 1
// died, or an item effect asked for it).
int ResolveAttacks(GameWorld& world, FlowDriver& flows);

}  // namespace play
