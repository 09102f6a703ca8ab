#pragma once
// Where a shot ends without a hit on a character: on a block of the map, or
// outside the deletion area of its side (heroes' shots and the others' each
// have one, given by the stage).

#include "play/deletion_area.h"

namespace play {

class BlockMap;
struct Shot;

// Whether the shot touches a block that is solid for its faction. A shot
// that passes blocks never does. A box up to 32 dots on each side tests its
// four corners; a larger one tests a grid of points 32 dots apart (the last
// row and column on its edges), so that no block fits between the points.
// Points outside the map touch nothing.
bool HitsBlock(const Shot& s, BlockMap& map);

// Whether the shot is off screen and beyond a switched-on side of `area` by
// more than that side's margin (in blocks), or touches the map's outer edge.
bool OutsideDeletionArea(const Shot& s, const defs::StageArea& area, const DeletionView& view);

}  // namespace play
