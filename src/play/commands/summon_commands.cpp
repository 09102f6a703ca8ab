/*
 * Creates blocks, characters and items on the stage from a command's shot settings. Each command
 * first asks whether it acts in this sub-step, then looks up its definition in the common or the
 * stage palette, and lets the attack formation code work out the positions from the object's size.
 * Blocks are written into map cells, while characters and items join the world's lists up to their
 * limits. A missing definition ends the command without creating anything, though its sound has
 * been requested by then.
 */
#include "play/commands/summon_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "defs/common_palette.h"
#include "flow/flow_record.h"
#include "play/commands/attack_formation.h"
#include "play/commands/object_limits.h"
#include "play/commands/repetition.h"
#include "play/flow/flow_runtime.h"
#include "play/items/item.h"
#include "play/items/item_list.h"
#include "play/placement.h"
#include "play/world.h"

namespace play {
namespace {

enum SummonPalette : int8_t { kCommonPalette = 0, kStagePalette = 1 };
// Toggling decides cell by cell: an occupied cell is cleared and an empty one is set.
enum BlockMode : int8_t { kSetBlocks = 0, kClearBlocks = 1, kToggleBlocks = 2 };
enum SummonFaction : int8_t { kDefinitionFaction = 0, kSummonerFaction = 1, kGivenFaction = 2 };

// Entry `index` of the common or the stage list; none outside the list.
template <typename T>
const T* Definition(const std::vector<T>& common, const std::vector<T>& stage, const flow::cEdShot& def) {
  // Stays null for a palette number that is neither of the two, which the test below treats like a
  // bad index.
  const std::vector<T>* list = nullptr;
  if (def.palette == kCommonPalette) list = &common;
  if (def.palette == kStagePalette) list = &stage;
  if (!list || def.summonIndex < 0 || static_cast<size_t>(def.summonIndex) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(def.summonIndex)];
}

// The settings of a summon that acts in this sub-step; none otherwise.
const flow::cEdShot* ActingSummon(FlowRuntime& runtime, const Character& chara, const CmdState& cmd) {
  // The settings are tested first, so a command without them does not reach ActsThisSubStep and
  // asks for no sound.
  if (!cmd.def->shot || !ActsThisSubStep(runtime, chara, cmd)) return nullptr;
  return cmd.def->shot.get();
}

// Sub-steps of a summoned object's lifetime of `range` tenths of a second.
int32_t LifetimeOf(const GameWorld& world, int16_t range) {
  // A negative range counts as 0. With 12 sub-steps per tenth, a range of 15 gives 180.
  const int64_t subSteps = int64_t{std::max<int16_t>(range, 0)} * world.speed.subStepsPerTenth;
  // Kept one below kEndlessLifetime so that a long but limited lifetime cannot be taken for an
  // endless one.
  return static_cast<int32_t>(std::min<int64_t>(subSteps, kEndlessLifetime - 1));
}

int32_t FactionOf(const Character& summoner, const defs::CharaData& def, const flow::cEdShot& s) {
  switch (s.summonFaction) {
    case kSummonerFaction: return summoner.faction;
    // Keeps the lowest three bits, so the faction lies in 0 to 7.
    case kGivenFaction: return s.faction & 7;
    default: return def.faction;
  }
}

// The character summoned by `summoner` as its `clone`-th child, at map dot
// (left, top), facing `facing`; it joins the stage with its flows installed.
void BringToLife(FlowRuntime& runtime, Character& summoner, const defs::CharaData& def, const flow::cEdShot& s,
                 int32_t facing, int32_t clone, double left, double top) {
  GameWorld& world = runtime.world();
  std::unique_ptr<Character> c = MakeCharacter(world, def);
  c->serial = world.counters.placedCount++;
  // The facing is written to the character, its definition copy and its flow status, so the
  // starting direction agrees in all three.
  c->facing = facing;
  c->def.startFacing = static_cast<int8_t>(facing);
  c->flows.status.startFacing = facing;
  c->faction = FactionOf(summoner, def, s);
  c->def.faction = static_cast<int8_t>(c->faction);
  // Clears the score in both places that hold one, the definition copy and the flow status.
  if (s.noScore != 0) c->def.score = c->flows.status.score = 0;
  if (s.rangeLimited != 0) c->lifetime = LifetimeOf(world, s.range);
  // The parent is kept by id, not by pointer.
  c->flows.summon.parent = summoner.id;
  c->flows.summon.isAttack = s.isAttack != 0;
  c->flows.summon.attackIndex = s.attackIndex;
  c->flows.clone = clone;
  PlaceAtDot(*c, left, top);
  // Ownership passes to the world and `c` is empty from here on, so the steps below use the
  // returned reference.
  Character& added = world.AddCharacter(std::move(c));
  // The faction list holds a plain pointer to a character the world owns. The mask keeps the index
  // within eight lists.
  world.factionLists[static_cast<size_t>(added.faction & 7)].push_back(&added);
  // The clone value is set first: the commands' run times depend on it.
  runtime.InstallFlows(added, added.def.flows, false);
  // Overwritten by each new child, so after a whole formation it names the last one.
  summoner.flows.summon.lastChild = added.id;
}

}  // namespace

void RunSummonBlock(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cEdShot* s = ActingSummon(runtime, chara, cmd);
  if (!s) return;
  GameWorld& world = runtime.world();
  const defs::BlockData* block = Definition(defs::GameCommonPalette().blocks, world.stage.blockPalette, *s);
  if (!block) return;
  const FormationInput in = FormationOfClone(runtime, chara, *s, 0, kBlockDots, kBlockDots);
  for (const FormationShot& placed : PlaceFormation(in)) {
    // The cell under the block's centre.
    const auto column = static_cast<int32_t>(std::clamp(std::floor((placed.x + kBlockDots / 2) / kBlockDots), -1.0, 1e9));
    // Rounding down puts a centre just outside the top or left edge at -1, where a plain cast
    // would give 0 and hit the first cell. Clamping before the cast keeps far positions within the
    // 32-bit range.
    const auto row = static_cast<int32_t>(std::clamp(std::floor((placed.y + kBlockDots / 2) / kBlockDots), -1.0, 1e9));
    if (!world.map.OnStage(column, row)) continue;
    // Read afresh for each placement, so a toggle sees what earlier blocks of the same formation
    // did to the cell.
    const bool occupied = world.map.Cell(world.map.IndexOf(column, row)).block != nullptr;
    const bool set = s->blockMode == kSetBlocks || (s->blockMode == kToggleBlocks && !occupied);
    if (set) {
      world.map.SetBlock(column, row, *block);
    } else {
      world.map.ClearBlock(column, row);
    }
  }
}

void RunSummonChara(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cEdShot* s = ActingSummon(runtime, chara, cmd);
  if (!s) return;
  GameWorld& world = runtime.world();
  const defs::CharaData* def = Definition(defs::GameCommonPalette().charas, world.stage.charaPalette, *s);
  if (!def || def->reservedFlag == 0) return;
  // Reduced to 0 or 1 so that the reversal below, 1 - facing, also gives 0 or 1.
  int32_t facing = chara.facing == 1 ? 1 : 0;
  if (s->summonReverse != 0) facing = 1 - facing;
  // The size of the characters of this definition, which the formation places.
  const std::unique_ptr<Character> sample = MakeCharacter(world, *def);
  // The sample supplies the size and is not added to the stage; it goes when the function returns.
  const FormationInput in = FormationOfClone(runtime, chara, *s, 0, sample->width, sample->height);
  const std::vector<defs::CopyOffset> copies = defs::CopyOffsets(*def, static_cast<int8_t>(facing));
  // Counts on across the whole formation: 3 positions with 2 copies each give clones 0 to 5.
  int32_t clone = 0;
  for (const FormationShot& placed : PlaceFormation(in)) {
    for (const defs::CopyOffset& o : copies) {
      // Checked before every character, so a formation that reaches the limit stays partly placed.
      if (world.charas.size() >= kMaxLiveCharacters) return;
      BringToLife(runtime, chara, *def, *s, facing, clone++, placed.x + o.dx, placed.y + o.dy);
    }
  }
}

void RunSummonItem(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cEdShot* s = ActingSummon(runtime, chara, cmd);
  if (!s) return;
  GameWorld& world = runtime.world();
  const defs::ItemData* def = Definition(defs::GameCommonPalette().items, world.stage.itemPalette, *s);
  if (!def) return;
  // A scale below 1 counts as 1, so the side is at least one block; scale 2 gives twice that.
  const int32_t side = kBlockDots * std::max<int32_t>(def->scale, 1);
  const FormationInput in = FormationOfClone(runtime, chara, *s, 0, side, side);
  for (const FormationShot& placed : PlaceFormation(in)) {
    if (world.items.size() >= kMaxLiveItems) return;
    Item& item = PlaceItemAt(world, *def, placed.x, placed.y);
    // Without a range limit the item keeps the lifetime it was placed with.
    if (s->rangeLimited != 0) item.lifetime = LifetimeOf(world, s->range);
  }
}

}  // namespace play
