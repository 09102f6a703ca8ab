#pragma once
// The animations a character shows: its base player over its animation set
// and the plays its flows started (lead-ins of commands, "アニメの実行").

#include <cstdint>

namespace play {

struct Character;

// Once per drawn frame (not for the pause view): advances the base player
// and every play that is not paused; an ended play is removed, the others
// count down a frame.
void AdvanceAnimations(Character& chara);
// The cell to draw: the chosen flow play's, else the base player's.
int32_t ChosenCell(const Character& chara);

}  // namespace play
