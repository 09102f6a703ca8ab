/*
 * Ranks the four boxes a hero can show and picks the palette entry for drawing one. The sort
 * measures the boxes as they stand at the call, so the hero's box must be refreshed before it.
 */
#include "play/box_displays.h"

#include <algorithm>

namespace play {
namespace {

constexpr int kFirstGroupEntry = 208;
constexpr int kGroupSize = 4;
constexpr int kCounterSteps = 32;
constexpr int kStepsPerEntry = 8;

// Edges are inclusive: a box from 0 to 31 is 32 dots wide.
double Area(const Rect& r) { return (r.right - r.left + 1) * (r.bottom - r.top + 1); }

}  // namespace

Rect DisplayedBox(const Character& hero, int box) {
  switch (box) {
    case 1: return hero.bodyBox;
    case 2: return hero.attackBox;
    case 3: return hero.thirdBox;
    default: return hero.Box();
  }
}

std::array<BoxDisplay, 4> SortedBoxDisplays(const defs::StageData& stage, const Character& hero) {
  std::array<BoxDisplay, 4> entries{};
  for (int i = 0; i < 4; ++i) {
    BoxDisplay& e = entries[static_cast<size_t>(i)];
    e.box = static_cast<int8_t>(i);
    e.mode = static_cast<int8_t>(stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayMode0 + i)));
    const int32_t group = stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayColour0 + i));
    e.colourGroup = static_cast<int8_t>(std::clamp(group, 0, 7));
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const BoxDisplay& a, const BoxDisplay& b) {
    return Area(DisplayedBox(hero, a.box)) > Area(DisplayedBox(hero, b.box));
  });
  return entries;
}

int BoxDisplayColour(const BoxDisplay& entry, bool paletteCycles) {
  const int first = kFirstGroupEntry + kGroupSize * entry.colourGroup;
  if (paletteCycles) return first;
  // With colour group 2 and 18 drawings, first is 216 and k is 17, so the result is 216 + 17 / 8 =
  // 218. Counts 0 and 1 both give k = 0.
  const int k = std::max(0, entry.drawings - 1) % kCounterSteps;
  return first + k / kStepsPerEntry;
}

}  // namespace play
