#pragma once
// Block characters: characters that the others collide with and ride as if
// they were moving blocks. ResolveBlockCharacters runs for hero 1 and for
// every character that is not itself a block character, after its
// resolution against the block grid; CarryRider adds a carrier's movement to
// its rider before the rider moves.

namespace play {

struct Character;
struct GameWorld;

// Returns kResolved or kDies (squeezed, or a flyer that dies at blocks).
int ResolveBlockCharacters(GameWorld& world, Character& c);

// A walking rider takes its carrier's displacement since the last sub-step;
// the carrier fires its "ridden" triggers.
void CarryRider(GameWorld& world, Character& rider);

}  // namespace play
