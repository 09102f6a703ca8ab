#pragma once
// Which characters take part in a sub-step: those whose appearance
// conditions hold (evaluated against hero 1; a latched list holds for good
// once it has) and that have started acting — on first coming into view by
// their activation range, or together with their activation group — and
// which items take part (their appearance conditions hold).
//
// The groups that started in a sub-step are flagged in the world's
// `subStepEvents`, cleared at the start of every sub-step.

namespace play {

struct Character;
struct GameWorld;

// The character's appearance and view test of this sub-step, and its start
// on first coming into view, which flags its activation group. Returns true
// when it has not started yet but may still start with its group: whether
// it does is known once every character of the list had its turn.
bool UpdateActivation(GameWorld& world, Character& c);

// Starts a character that waits for its group when the group started in
// this sub-step; returns whether it did.
bool StartWithGroup(const GameWorld& world, Character& c);

// Whether each item takes part in this sub-step.
void UpdateItemActivation(GameWorld& world);

}  // namespace play
