#pragma once
// The death of a character: its death flows, the score it is worth, its
// death event on hero 1, and leaving the contacts to play its death
// animation.

#include <cstdint>

namespace play {

struct Character;
struct GameWorld;
class FlowDriver;

inline constexpr int32_t kScoreCap = 999999;

// Kills `c` (nothing happens to one already dead). Returns true when the
// stage ends with this death (it was cleared meanwhile, or the death event
// asked for it); the character is then left as it is.
bool Kill(GameWorld& world, FlowDriver& flows, Character& c);

// Runs the character's death event on hero 1: the effect of the placed
// item it carries (its picture, sound and commands, as when the hero takes
// it). Returns 0, 1 (the stage ends) or 2; 0 when it carries none or there
// is no hero 1.
int RunDeathEvent(GameWorld& world, FlowDriver& flows, Character& c);

}  // namespace play
