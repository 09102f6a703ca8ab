#pragma once
// Taking a character off the stage on a command's behalf ("消滅"): a hero
// is killed (its HP becomes 0 and its death follows), any other character is
// removed from the stage. The stage notes every character that a command
// takes off other than the commanding one.

namespace play {

struct Character;
struct GameWorld;

void RemoveByCommand(GameWorld& world, Character& target, const Character& commander);

}  // namespace play
