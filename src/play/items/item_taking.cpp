/*
 * Lets a hero take items, both those lying on the stage and those held by blocks. PickUpItems
 * tests the boxes and the pick rule, and BlockItemEffects looks up a palette entry; both end in
 * the free RunItemEffect, which hands the commands to the flow driver. The item list may grow
 * while commands run, so what is needed afterwards is copied first or fetched again by index. A
 * taken item is only marked as removed here.
 */
#include "play/items/item_taking.h"

#include <algorithm>

#include "defs/common_palette.h"
#include "flow/flow_enums.h"
#include "play/flow_driver.h"
#include "play/items/item.h"
#include "play/text_displays/text_display.h"

namespace play {
namespace {

const defs::ItemData* PaletteEntry(const std::vector<defs::ItemData>& palette, int index) {
  if (index < 0 || static_cast<size_t>(index) >= palette.size()) return nullptr;
  return &palette[static_cast<size_t>(index)];
}

}  // namespace

int RunItemEffect(GameWorld& world, FlowDriver& flows, const defs::ItemData* item, Character& hero) {
  if (!item || item->graphic == 0 || item->pickRule == kPickNever) return 0;
  if (item->showOnTake) world.textDisplays.AddBack(TakenItemPicture(item->graphicSource, item->graphic, hero.id));
  world.PlayDatabaseSound(item->takeSound);
  // The commands run on a copy: one of them may place items, which moves
  // the item list and the definition with it.
  std::vector<flow::cFlowCmd> commands = item->commands;
  const int result = flows.RunItemCommands(hero, commands);
  // Also catches a hero whose HP was already 0 or less when the driver reported nothing.
  if (result == 0 && hero.hp <= 0) return 2;
  return result;
}

int PickUpItems(GameWorld& world, FlowDriver& flows, Character& hero) {
  // By index: an item's commands may add items at the end of the list.
  for (size_t i = 0; i < world.items.size(); ++i) {
    const Item& item = world.items[i];
    if (!item.active || item.hidden || item.removed || item.pickRule == kPickNever) continue;
    // Serial and rule are copied now because the reference may no longer be valid once the trigger
    // has fired.
    const int32_t serial = item.serial;
    const int8_t rule = item.pickRule;
    if (!Overlaps(hero.thirdBox, item.hitBox)) {
      // Forgetting the serial when the boxes part lets the next touch take effect again.
      if (rule == kPickEveryTouch) std::erase(hero.touchedItems, serial);
      continue;
    }
    // Fires before the check below, so an item touched without a break fires it in each sub-step
    // although its effect runs once.
    flows.FireTrigger(hero, flow::kTriggerHitItem, nullptr, 0);
    if (rule == kPickEveryTouch) {
      if (std::find(hero.touchedItems.begin(), hero.touchedItems.end(), serial) != hero.touchedItems.end()) continue;
      hero.touchedItems.push_back(serial);
    }
    // Fetched by index after the trigger, and copied because the commands may move the list during
    // the effect.
    const defs::ItemData effect = world.items[i].effect;
    const int result = RunItemEffect(world, flows, &effect, hero);
    // Marked before the result is returned, so the item is gone even when its effect ends the
    // stage.
    if (rule == kPickOnce) world.items[i].removed = true;
    if (result != 0) return result;
  }
  return 0;
}

int BlockItemEffects::RunItemEffect(Character& chara, int table, int index) {
  const defs::ItemData* item = nullptr;
  if (table == 1) item = PaletteEntry(defs::GameCommonPalette().items, index);
  if (table == 2) item = PaletteEntry(world_.stage.itemPalette, index);
  // Another table number or an index outside the palette leaves item null, which gives 0. The
  // play:: prefix is needed to reach the free function instead of this method.
  return play::RunItemEffect(world_, flows_, item, chara);
}

}  // namespace play
