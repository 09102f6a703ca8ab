#pragma once
// A character's animation as it is drawn: its base player over the four
// animations of its animation set, the shifts of the second picture
// parameter that the set gives, and the death animation that runs once the
// character has died.
//
// The drawing advances this once per drawn frame, whether or not the
// pixels of the frame are composed: the animation state moves on with the
// frames, and a dead character is deleted when its death animation ends.

#include <cstdint>
#include <vector>

#include "data/anime_data.h"
#include "data/effect_kind_data.h"

namespace play {

struct Character;

// Builds the character's base lists from animation set `number` and puts
// its base player at the start of list 0. A number outside the list (a
// negative one included) goes through the range-tested access and uses set
// 0; without any set the character has no base animation.
void SetAnimeSet(Character& chara, const std::vector<data::AnimeSetData>& sets, long long number);

// The shift of the second picture parameter for the character's present
// state.
int32_t GraphicShift(const Character& chara);

// Starts entry `entry` of the character-effect database on the character
// as the effect it is drawn through (replacing the one running); the entry
// "なし" (kind 0) ends the running one.
void StartCharaEffectEntry(Character& chara, const data::CharaEffectData& entry, int32_t repeat, int32_t mode);

// The effect a character's definition gives it from its creation, if any.
void StartOwnCharaEffect(Character& chara, const std::vector<data::CharaEffectData>* effects);

// How many drawn frames the death animation of a character with death effect
// `effect` run in `mode` lasts: none for an effect of kind 0; otherwise one
// frame past the execution time (tenths of a second × 6), twice that for
// the mode that runs there and back.
int32_t DeathAnimationFrames(const data::CharaEffectData& effect, int32_t mode);

// Starts the death animation of a character that has just died, from its
// definition's death effect (index `deathCharaEffect` of `effects`, none
// when 0 or outside the list). A character without one has ended at once.
void StartDeathAnimation(Character& chara, const std::vector<data::CharaEffectData>* effects);

// One drawn frame: unless the stage is drawn for the pause view, advances
// the base player, the flow plays and the death animation; then chooses the
// cell and the picture shift to draw.
void AdvanceCharacterAnime(Character& chara, bool pauseView);

}  // namespace play
