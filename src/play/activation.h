#pragma once
// Which characters take part in a sub-step: those whose appearance
// conditions hold (evaluated against hero 1; a latched list holds for good
// once it has) and that have started acting — on first coming into view by
// their activation range, or together with their activation group — and
// which items take part (their appearance conditions hold).

namespace play {

struct GameWorld;

// Evaluated at the start of every sub-step; clears the sub-step's
// activation group flags first.
void UpdateActivation(GameWorld& world);

}  // namespace play
