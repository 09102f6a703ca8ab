#pragma once
// What the shot command and the summons share: the formation of one clone
// of a command's attack settings, placed around the commanding character.
// The launch direction, the clone's angle (mirrored while the character
// faces right, spread by a random angle), its speed and launch offset, the
// aim subject and the aim at the target come from the settings.

#include <cstdint>

#include "flow/ed_shot.h"
#include "play/shots/formation.h"

namespace play {

class FlowRuntime;
struct Character;

// The character in target slot `slot` of `chara`; none for an empty slot or
// a slot number outside the four.
Character* TargetInSlot(const Character& chara, int32_t slot);

// The formation of clone `clone` for objects of width × height dots.
FormationInput FormationOfClone(FlowRuntime& runtime, const Character& chara, const flow::cEdShot& def,
                                int32_t clone, int32_t width, int32_t height);

}  // namespace play
