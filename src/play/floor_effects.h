#pragma once
// What the block under hero 1 does to it: the floor effects (a jump, a jump
// ban, a speed change, a push left or right) and the item a block holds.

namespace play {

struct Character;
struct GameWorld;

// Before the hero moves in a sub-step (not while it flies).
void ApplyFloorEffect(GameWorld& world, Character& hero);
// Once per sub-step while hero 1 lives; returns the item effect's result
// (0 go on, 1 the stage ended, 2 stop the sub-steps).
int RunFloorItem(GameWorld& world, Character& hero);

}  // namespace play
