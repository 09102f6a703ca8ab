/*
 * Builds the running stage's items from their definitions and takes them out in two stages. Each
 * placement gets its own copy of the definition and the next serial, which heroes use to remember
 * the items they touch. Lifetimes and the deletion area only mark an item as removed.
 * RemoveEndedItems then clears the remembered serials and shrinks the list, so it has to run after
 * the marking.
 */
#include "play/items/item_list.h"

#include <algorithm>

#include "defs/stage_data.h"
#include "play/deletion_area.h"
#include "play/items/item.h"
#include "play/world.h"

namespace play {
namespace {

// The touching box: the stage's item box, centred in the cell, times the scale.
Rect HitBoxOf(const GameWorld& world, const Item& item, int8_t scale) {
  const int32_t w = world.stage.Collision(defs::kItemWidth);
  const int32_t h = world.stage.Collision(defs::kItemHeight);
  Rect r;
  // The margin is halved in whole dots before scaling. A box 20 wide at scale 2 starts (32 - 20) /
  // 2 * 2 = 12 dots in and is 40 wide; the - 1 below makes its right edge the last dot inside.
  r.left = item.left + (kBlockDots - w) / 2 * scale;
  r.top = item.top + (kBlockDots - h) / 2 * scale;
  r.right = r.left + w * scale - 1;
  r.bottom = r.top + h * scale - 1;
  return r;
}

// heldItem is an index into the stage's item placements, and a negative one means no item.
bool CarriedByComputerCharacter(const defs::StageData& stage, size_t itemIndex) {
  return std::any_of(stage.charas.begin(), stage.charas.end(), [itemIndex](const defs::CharaData& c) {
    return c.control == 1 && c.heldItem >= 0 && static_cast<size_t>(c.heldItem) == itemIndex;
  });
}

}  // namespace

Item& PlaceItem(GameWorld& world, const defs::ItemData& def, int32_t column, int32_t row) {
  return PlaceItemAt(world, def, (static_cast<double>(column) + kMapMargin) * kBlockDots,
                     (static_cast<double>(row) + kMapMargin) * kBlockDots);
}

Item& PlaceItemAt(GameWorld& world, const defs::ItemData& def, double left, double top) {
  Item item;
  item.serial = world.counters.itemPlacedCount++;
  const int8_t scale = def.scale < 1 ? 1 : def.scale;
  item.left = left + def.offsetX;
  item.top = top + def.offsetY;
  item.width = kBlockDots * scale;
  item.height = kBlockDots * scale;
  // HitBoxOf starts from the item's left and top, so both must be set, offset included, before
  // this call.
  item.hitBox = HitBoxOf(world, item, scale);
  item.hidden = def.hidden != 0;
  item.pickRule = def.pickRule;
  item.layer = def.z;
  item.effect = def;
  world.items.push_back(std::move(item));
  return world.items.back();
}

void PlaceStageItems(GameWorld& world) {
  for (size_t i = 0; i < world.stage.items.size(); ++i) {
    if (CarriedByComputerCharacter(world.stage, i)) continue;
    const defs::ItemData& def = world.stage.items[i];
    PlaceItem(world, def, def.column, def.row);
  }
}

void CountItemLifetimes(GameWorld& world) {
  for (Item& item : world.items) {
    // An item that is not active keeps its remaining lifetime, since the countdown is not called
    // for it.
    if (item.active && LifetimeRunsOut(item.lifetime)) item.removed = true;
  }
}

void MarkItemsOutsideArea(GameWorld& world) {
  const defs::StageArea& area = world.stage.deleteAreaItems;
  if (!area.AnySide()) return;
  const DeletionView view = DeletionViewOf(world);
  for (Item& item : world.items) {
    if (OutsideDeletionArea(item.Box(), area, view)) item.removed = true;
  }
}

void RemoveEndedItems(GameWorld& world) {
  auto& items = world.items;
  for (const Item& item : items) {
    if (!item.removed) continue;
    // Has to happen before the erase, while the serials of the removed items can still be read.
    for (const auto& hero : world.heroes) std::erase(hero->touchedItems, item.serial);
  }
  std::erase_if(items, [](const Item& item) { return item.removed; });
}

}  // namespace play
