/*
 * Builds characters from their definitions and puts them on the map. PlaceCharacter runs the whole
 * path for each copy: MakeCharacter fills the fields and calls ApplyBoxes for the sizes,
 * PlaceAtBlock turns a cell into dots, and the character then joins the world's list. The order
 * matters, as ApplyBoxes reads the hero flag, movement and scale, and placing needs the offsets
 * that ApplyBoxes sets. ApplyBoxes also works on a character that already has a box, which it
 * resizes in place.
 */
#include "play/placement.h"

#include "data/databases.h"
#include "defs/stage_data.h"
#include "play/anime/character_anime.h"
#include "play/box_displays.h"
#include "play/world.h"

namespace play {
namespace {

// A box of width × height inside the 32 × 32 cell: centred, or centred
// horizontally and standing on the cell's bottom.
BoxShape InCell(int32_t width, int32_t height, bool standing) {
  BoxShape b;
  b.width = width;
  b.height = height;
  // A width of 20 gives x = 6. A box larger than the cell sticks out on both sides: 40 gives -4.
  b.x = (kBlockDots - width) / 2;
  b.y = standing ? kBlockDots - height : (kBlockDots - height) / 2;
  return b;
}

using defs::CollisionField;

BoxShape FromFields(const defs::StageData& stage, CollisionField w, CollisionField h, int alignField) {
  // An alignField of 0 means the box has no alignment setting and is centred; otherwise a setting
  // other than 0 stands it on the cell's bottom.
  const bool standing = alignField != 0 && stage.Collision(static_cast<CollisionField>(alignField)) != 0;
  return InCell(stage.Collision(w), stage.Collision(h), standing);
}

}  // namespace

void ApplyBoxes(const GameWorld& world, Character& c) {
  const defs::StageData& s = world.stage;
  using namespace defs;
  const bool hero = c.isHero;
  const bool fly = c.flying;
  BoxShape body;
  if (hero) {
    body = fly ? FromFields(s, kHeroBodyFlyWidth, kHeroBodyFlyHeight, kHeroBodyFlyAlign)
               : FromFields(s, kHeroBodyWalkWidth, kHeroBodyWalkHeight, kHeroBodyWalkAlign);
  } else {
    body = fly ? FromFields(s, kCharaBodyFlyWidth, kCharaBodyFlyHeight, kCharaBodyFlyAlign)
               : FromFields(s, kCharaBodyWalkWidth, kCharaBodyWalkHeight, kCharaBodyWalkAlign);
  }
  // Hit boxes are kept relative to the box, as the box moves with them.
  auto relative = [&body](BoxShape b) {
    // Both boxes start out relative to the cell, so a body at x = 6 and a hit box at x = 10 leave
    // 4.
    b.x -= body.x;
    b.y -= body.y;
    return b;
  };
  BoxShape first;
  switch (c.def.collisionKind) {
    case 0:
      first = hero ? (fly ? FromFields(s, kHeroKind0FlyWidth, kHeroKind0FlyHeight, kHeroKind0FlyAlign)
                          : FromFields(s, kHeroKind0WalkWidth, kHeroKind0WalkHeight, kHeroKind0WalkAlign))
                   : (fly ? FromFields(s, kCharaKind0FlyWidth, kCharaKind0FlyHeight, kCharaKind0FlyAlign)
                          : FromFields(s, kCharaKind0WalkWidth, kCharaKind0WalkHeight, kCharaKind0WalkAlign));
      break;
    case 1:
      first = hero ? FromFields(s, kHeroKind1Width, kHeroKind1Height, 0)
                   : FromFields(s, kCharaKind1Width, kCharaKind1Height, 0);
      break;
    case 2:
      first = hero ? FromFields(s, kHeroKind2Width, kHeroKind2Height, 0)
                   : FromFields(s, kCharaKind2Width, kCharaKind2Height, 0);
      break;
    default:
      // Any other kind takes the whole cell, whatever the stage's settings say.
      first = InCell(kBlockDots, kBlockDots, false);
      break;
  }
  // This box has the kind 1 size whatever the character's own kind is, so for kind 1 it equals the
  // first.
  const BoxShape second = hero ? FromFields(s, kHeroKind1Width, kHeroKind1Height, 0)
                               : FromFields(s, kCharaKind1Width, kCharaKind1Height, 0);
  const BoxShape third = hero ? FromFields(s, kHeroThirdWidth, kHeroThirdHeight, 0) : BoxShape{};

  // Taken before the width changes below, or the old centre would be lost.
  const double centreX = c.left + c.width / 2.0;
  const int32_t oldBottom = c.height;
  c.offsetX = body.x;
  c.offsetY = body.y;
  c.baseWidth = body.width;
  c.baseHeight = body.height;
  // The scale applies to the box only: the base size, the offsets and the three shapes stay
  // unscaled here.
  c.width = body.width * c.scale;
  c.height = body.height * c.scale;
  c.bodyShape = relative(first);
  c.attackShape = relative(second);
  c.thirdShape = relative(third);
  // A size change keeps the box's centre and its bottom where they were.
  if (oldBottom != 0) {
    // A box of 20 × 28 at (100, 200) that becomes 24 × 20 moves to (98, 208): the centre stays at
    // 110 and the bottom at 228. A height of 0 marks a character without a box yet, which has
    // nothing to preserve.
    c.left = centreX - c.width / 2.0;
    c.top += oldBottom - c.height;
  }
  // Must come last, as the derived edges depend on the position and size set above.
  c.RefreshBox();
}

std::unique_ptr<Character> MakeCharacter(const GameWorld& world, const defs::CharaData& def) {
  auto c = std::make_unique<Character>();
  c->def = def;
  c->isHero = def.control == 0;
  c->facing = def.startFacing == 1 ? 1 : 0;
  c->faction = def.faction;
  c->blockChara = def.blockChara != 0;
  // A scale below 1 would shrink the box to nothing or turn it inside out, so 1 is the least.
  c->scale = def.scale < 1 ? 1 : def.scale;
  // The movement type has to be set before ApplyBoxes, which picks the walking or flying boxes.
  c->SetMovementType(def.movementType);
  c->squeezeGrace = 0;
  c->carriedByScroll = def.syncAutoScroll != 0;
  c->hp = def.maxHp;
  c->maxHp = def.maxHp;
  c->sp = def.maxSp;
  c->maxSp = def.maxSp;
  c->impactResistance = def.impactResist;
  c->friction = world.speed.FrictionOf(def.stopEase);
  c->wholeBoxHits = def.collisionKind == 3;
  c->activated = c->isHero;  // the others start acting when they come into view
  c->height = 0;  // no box yet: ApplyBoxes places the first one freely
  ApplyBoxes(world, *c);
  // The statuses flows read and status commands change start from the definition.
  CharacterStatus& s = c->flows.status;
  // These are copies, so a command that changes a status leaves the definition in `def` as it was.
  s.charaId = def.charaId;
  s.z = def.z;
  s.mark = def.mark;
  s.sight = def.sight;
  s.tacklePower = def.tacklePower;
  s.tackleImpact = def.tackleImpact;
  s.defence = def.defence;
  s.stopEase = def.stopEase;
  s.score = def.score;
  s.transparent = def.transparent;
  s.facingFixed = def.facingFixed;
  s.invincibility = def.invincibility;
  s.startFacing = def.startFacing == 1 ? 1 : 0;
  s.inputSlot = def.playerSlot;
  c->flows.charVars.assign(world.characterVariableCount, 0);
  // Without databases the character is still made, but gets no anime set or effect here.
  if (world.databases) {
    SetAnimeSet(*c, world.databases->animeSets, def.animeSet);
    StartOwnCharaEffect(*c, &world.databases->charaEffects);
  }
  if (c->isHero) c->boxDisplays = SortedBoxDisplays(world.stage, *c);
  return c;
}

void PlaceAtBlock(Character& c, int32_t column, int32_t row, int32_t dx, int32_t dy) {
  // Stage blocks start kMapMargin cells into the map. With offsetX 6 and dx 0, column 2 puts the
  // left edge at (2 + kMapMargin) × 32 + 6, so it is the cell that lands on the block, not the
  // box.
  PlaceAtDot(c, (static_cast<double>(column) + kMapMargin) * kBlockDots + c.offsetX + dx,
             (static_cast<double>(row) + kMapMargin) * kBlockDots + c.offsetY + dy);
}

void PlaceAtDot(Character& c, double left, double top) {
  c.left = left;
  c.top = top;
  c.RefreshBox();
  c.flows.status.placedLeft = c.left;
  c.flows.status.placedTop = c.top;
  // The previous box starts equal to the present one, so that being placed does not look like a
  // move.
  c.prevBox = c.Box();
}

int PlaceCharacter(GameWorld& world, const defs::CharaData& placed, int32_t placementIndex) {
  // The facing is reduced to 0 or 1 just as in MakeCharacter, so the copies spread to suit the way
  // they face.
  const std::vector<defs::CopyOffset> offsets = defs::CopyOffsets(placed, placed.startFacing == 1 ? 1 : 0);
  for (const defs::CopyOffset& o : offsets) {
    std::unique_ptr<Character> c = MakeCharacter(world, placed);
    c->serial = world.counters.placedCount++;
    c->placement = placementIndex;
    // The sign is tested first, as a negative index would turn into a huge size_t. An index
    // outside the stage's items leaves heldItem at its default.
    if (placed.heldItem >= 0 && static_cast<size_t>(placed.heldItem) < world.stage.items.size()) {
      c->heldItem = placed.heldItem;
    }
    // Placed before it is handed over, since the move leaves `c` empty.
    PlaceAtBlock(*c, placed.column, placed.row, o.dx, o.dy);
    world.AddCharacter(std::move(c));
  }
  return static_cast<int>(offsets.size());
}

}  // namespace play
