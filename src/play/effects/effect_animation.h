#pragma once
// Effect animations: short animations of the project's effect list played at
// a stage position, over the characters and under the text displays (hit
// sparks, effects placed by commands). Each shows cell (cell × cell width, 0)
// of its effect's picture, stretched to its size when scaled, and ends with
// its step list.

#include <cstdint>
#include <vector>

#include "data/effect_data.h"
#include "play/anime/anime_player.h"


namespace play {

struct GameWorld;

// The mode of the game hold that waits for an effect to play out; the
// effect animations move on during it.
inline constexpr int32_t kEffectHoldMode = 2;

struct EffectAnimation {
  int32_t effect = 0;  // index in the effect list
  double x = 0;        // top-left, stage dots
  double y = 0;
  int32_t width = 0;   // drawn size in dots
  int32_t height = 0;
  bool scaled = false;  // drawn stretched from the picture's cell size
  AnimePlayer player;
};

// Starts effect `effect` with its top-left at stage dot (x, y). An index
// outside the list is reported and the first effect plays. Nothing without
// the project's databases or with an empty effect list.
void StartEffectAnimation(GameWorld& world, int32_t effect, double x, double y, int32_t width, int32_t height,
                          bool scaled);
// Starts it centred on (x, y) at the effect's cell size × `scale`.
void StartEffectAnimationAround(GameWorld& world, int32_t effect, double x, double y, int32_t scale);

// The whole time of an effect in frames: the time of its frames × 6, added
// up and kept within int32.
int32_t EffectFrames(const data::EffectData& effect);

// One frame of the running animations: each shows its current cell through
// `draw` (when given), then, with `advance`, counts the frame; one whose
// list has ended leaves the list.
template <class Draw>
void StepEffectAnimations(std::vector<EffectAnimation>& animations, bool advance, Draw&& draw) {
  for (const EffectAnimation& a : animations) draw(a, a.player.CurrentCell());
  if (!advance) return;
  for (EffectAnimation& a : animations) a.player.Advance();
  std::erase_if(animations, [](const EffectAnimation& a) { return a.player.CurrentCell() == data::kEndCell; });
}

}  // namespace play
