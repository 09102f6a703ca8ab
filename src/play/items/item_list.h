#pragma once
// The items of a running stage: placing them from the stage, and taking
// them out again when their lifetime has run out or they left the items'
// deletion area.

#include <cstdint>

#include "defs/item_data.h"

namespace play {

struct GameWorld;
struct Item;

// Puts an item made from `def` at the end of the item list, at block
// (column, row) of the stage displaced by the definition's offset, with the
// next item serial.
Item& PlaceItem(GameWorld& world, const defs::ItemData& def, int32_t column, int32_t row);
// The same with the item's cell at map dot (left, top) instead of a block.
Item& PlaceItemAt(GameWorld& world, const defs::ItemData& def, double left, double top);

// Places the stage's item placements that no computer character carries (a
// carried one goes with its character instead).
void PlaceStageItems(GameWorld& world);

// Counts the lifetimes of the items taking part down; an item whose
// lifetime ran out is marked removed.
void CountItemLifetimes(GameWorld& world);

// Marks removed the items outside the stage's items' deletion area, when
// any side of that area is switched on.
void MarkItemsOutsideArea(GameWorld& world);

// Takes the removed items out of the list (and out of every hero's list of
// items touched now).
void RemoveEndedItems(GameWorld& world);

}  // namespace play
