#pragma once
// The boxes a stage shows over its heroes: the hero's own box and its three
// hit boxes, each shown filled, outlined or not at all, in an animated
// colour group. The entries are ordered once, when the hero is created, by
// the area of their box, largest first, so that a smaller box stays visible
// over a larger one.

#include <array>

#include "defs/stage_data.h"
#include "play/character.h"

namespace play {

enum BoxDisplayMode : int8_t { kBoxHidden = 0, kBoxFilled = 1, kBoxOutlined = 2 };

// The stage's four entries for `hero`, largest box first (equal areas keep
// the order own box, first, second, third).
std::array<BoxDisplay, 4> SortedBoxDisplays(const defs::StageData& stage, const Character& hero);

// The box an entry names, in map dots.
Rect DisplayedBox(const Character& hero, int box);

// The palette entry an entry is drawn in at its present drawing: the
// group's first entry where the palette cycles the group itself, else the
// entry the drawing's own counter (0..31, one step per drawing) selects.
int BoxDisplayColour(const BoxDisplay& entry, bool paletteCycles);

}  // namespace play
