/*
 * Flattens stored frames into step lists whose index matches the animation or effect they come
 * from. A source without frames still yields a list holding just its closing step, so no list is
 * empty.
 */
#include "data/anime_steps.h"

#include <algorithm>
#include <limits>

namespace data {
namespace {

// The closing step of list i.
AnimeStep ClosingStep(size_t i) {
  return i == 0 ? AnimeStep{kRestartCell, 0, true} : AnimeStep{kEndCell, 0, false};
}

}  // namespace

int32_t TenthsToFrames(int32_t tenths) {
  // The product is formed in 64 bits because it can exceed int32: 400,000,000 tenths give
  // 2,400,000,000, which is clamped to 2,147,483,647.
  const int64_t frames = int64_t{tenths} * 6;
  return static_cast<int32_t>(std::clamp<int64_t>(frames, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::vector<AnimeSteps> BuildAnimeSteps(const std::vector<AnimeData>& animes) {
  std::vector<AnimeSteps> lists(animes.size());
  for (size_t i = 0; i < animes.size(); ++i) {
    AnimeSteps& steps = lists[i];
    steps.reserve(animes[i].frames.size() + 1);
    bool inLoop = false;
    for (const AnimeFrame& frame : animes[i].frames) {
      if (i == 0) {
        steps.push_back({frame.cell, 0, true});
        continue;
      }
      // Once set, the flag stays set for the rest of the list: loopStart values 0, 1, 0 give
      // inLoop false, true, true.
      if (frame.loopStart != 0) inLoop = true;
      steps.push_back({frame.cell, TenthsToFrames(frame.time), inLoop});
    }
    steps.push_back(ClosingStep(i));
  }
  return lists;
}

std::vector<AnimeSteps> BuildEffectSteps(const std::vector<EffectData>& effects) {
  std::vector<AnimeSteps> lists(effects.size());
  for (size_t i = 0; i < effects.size(); ++i) {
    AnimeSteps& steps = lists[i];
    steps.reserve(effects[i].frames.size() + 1);
    for (const EffectFrame& frame : effects[i].frames) {
      steps.push_back(i == 0 ? AnimeStep{frame.cell, 0, true} : AnimeStep{frame.cell, TenthsToFrames(frame.time), false});
    }
    steps.push_back(ClosingStep(i));
  }
  return lists;
}

}  // namespace data
