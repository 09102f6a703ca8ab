#pragma once
// The bookkeeping at the start of every sub-step, before anything moves:
// which characters and items take part, the lifetimes, the hit counters,
// the boxes the block characters' contacts compare with, and the list of
// block characters.

namespace play {

struct GameWorld;

// Does the bookkeeping in one walk over the character list: what a
// character does here depends on no character after it, except its start
// with its activation group, which is settled after the walk.
void StartSubStep(GameWorld& world);

}  // namespace play
