#pragma once
// Hero 1 taking items: the pick-ups of the placed items once per sub-step,
// the effect of an item (its picture shown, its sound, its commands run on
// the hero) and the items held by blocks.

#include "defs/item_data.h"
#include "play/world.h"

namespace play {

class FlowDriver;

// The effect of `item` on `hero`: 0 (go on), 1 (the stage has ended) or 2
// (stop the sub-steps). Nothing happens without a definition, for one
// without a picture and for one that cannot be taken.
int RunItemEffect(GameWorld& world, FlowDriver& flows, const defs::ItemData* item, Character& hero);

// Hero 1 takes the active, visible items it touches: one taken once goes,
// one taken on every touch takes effect again only after a sub-step in
// which the hero did not touch it. Fires "アイテムに当たった時" on the hero
// for every item touched. Returns the first non-zero effect result.
int PickUpItems(GameWorld& world, FlowDriver& flows, Character& hero);

// The items held by blocks: entries of the project's (table 1) or the
// stage's (table 2) item palette.
class BlockItemEffects : public ItemEffects {
 public:
  BlockItemEffects(GameWorld& world, FlowDriver& flows) : world_(world), flows_(flows) {}
  int RunItemEffect(Character& chara, int table, int index) override;

 private:
  GameWorld& world_;
  FlowDriver& flows_;
};

}  // namespace play
