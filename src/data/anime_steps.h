#pragma once
// The run-time step lists of the animation and effect databases, built once
// after the databases are loaded and read by the animation player.
//
// A list holds one step per stored frame (its cell, its time × 6 frames and
// the in-loop flag: a step with the flag set refuses to be interrupted by a
// play that is not forced), then one closing step: cell kRestartCell for
// list 0, which repeats, and kEndCell for the others, which end.

#include <cstdint>
#include <vector>

#include "data/anime_data.h"
#include "data/effect_data.h"

namespace data {

struct AnimeStep {
  int32_t cell;
  int32_t duration;  // frames
  bool inLoop;

  bool operator==(const AnimeStep&) const = default;
};

using AnimeSteps = std::vector<AnimeStep>;

inline constexpr int32_t kHoldCell = -1;     // hold the previous step
inline constexpr int32_t kRestartCell = -2;  // start the list again
inline constexpr int32_t kSwitchCell = -3;   // switch to another list
inline constexpr int32_t kEndCell = -4;      // the animation has ended

// Animation i: the steps of its frames; list 0 has every duration 0 and
// every flag set; the other lists clear the flag before the first frame
// whose loopStart is set.
std::vector<AnimeSteps> BuildAnimeSteps(const std::vector<AnimeData>& animes);
// Effect i: the same from its frames, with the flag clear on every frame of
// the effects other than 0.
std::vector<AnimeSteps> BuildEffectSteps(const std::vector<EffectData>& effects);

// A stored time in tenths of a second as frames (× 6), kept within int32.
int32_t TenthsToFrames(int32_t tenths);

}  // namespace data
