#pragma once
// Bringing characters to life: the heroes of a stage, the characters of its
// placements (with the copies their definitions ask for), and the boxes the
// stage's collision settings give them.

#include <cstdint>
#include <memory>

#include "defs/chara_data.h"

namespace play {

struct Character;
struct GameWorld;

// A character made from `def`: its box and hit boxes from the stage's
// collision settings, its statuses, facing, movement type and scale. Not
// placed yet and not in any list.
std::unique_ptr<Character> MakeCharacter(const GameWorld& world, const defs::CharaData& def);

// Puts the character's cell at block (column, row) of the stage, displaced
// by (dx, dy) dots.
void PlaceAtBlock(Character& c, int32_t column, int32_t row, int32_t dx, int32_t dy);
// Puts the character's box with its top-left at map dot (left, top); this
// becomes its placement position.
void PlaceAtDot(Character& c, double left, double top);

// Creates the characters of one placement (copies + 1 of them, none when
// `copies` is negative) at the end of the character list, each with the
// next placement serial. Returns how many were created.
int PlaceCharacter(GameWorld& world, const defs::CharaData& placed, int32_t placementIndex);

// The boxes a character of this definition has while walking or flying.
void ApplyBoxes(const GameWorld& world, Character& c);

}  // namespace play
