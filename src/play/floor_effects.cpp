/*
 * Applies the block under the hero to its movement and runs the item that block holds. A speed or
 * push effect is copied into the hero with a count of sub-steps, so it runs on by itself until the
 * count ends, while jumps and jump bans act at once. Items have a separate count on the hero that
 * keeps one block from giving its effect in every sub-step.
 */
#include "play/floor_effects.h"

#include "play/world.h"

namespace play {
namespace {

constexpr int kFloorJumpSound = 10;

// The ground stick after a running floor push: keep touching the floor.
void StickToGround(GameWorld& world, Character& hero) {
  if (hero.riding) return;
  const double S = world.speed.subStepsReal;
  // Both ways leave a rising hero alone. Without the setting only a small downward speed is
  // replaced: at 2 sub-steps, 0 to 0.5 becomes 0.66.
  if (world.Setting(57)) {
    if (hero.moveY >= 0) hero.moveY += 1;
  } else if (hero.moveY >= 0 && hero.moveY <= 1 / S) {
    hero.moveY = 1.32 / S;
  }
}

void ContinueTimedEffect(GameWorld& world, Character& hero) {
  const double S = world.speed.subStepsReal;
  const int32_t value = hero.floorEffectValue;
  switch (hero.floorEffect) {
    case kFloorSpeed:
      hero.moveX = hero.moveX * value * 0.01;
      // A value of 100 gives 0; 150 at one sub-step gives 0.5 * 4 / 60, about 0.033.
      hero.floorInertiaStep = (value * 0.01 - 1) * 4 / (60 * S * S);
      break;
    case kFloorMoveLeft:
      hero.moveX -= value * 0.1 / S;
      // Inertia against the push is dropped, while inertia along it stays.
      if (hero.inertiaX > 0) hero.inertiaX = 0;
      break;
    case kFloorMoveRight:
      hero.moveX += value * 0.1 / S;
      if (hero.inertiaX < 0) hero.inertiaX = 0;
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyFloorEffect(GameWorld& world, Character& hero) {
  if (hero.flying) return;
  // Cleared on each call so that the step lasts only while a speed effect sets it again.
  hero.floorInertiaStep = 0;
  BlockCell* cell = nullptr;
  if (hero.floorBlock >= 0) {
    BlockCell& under = world.map.Cell(hero.floorBlock);
    // A block that the hero's faction can pass through counts as no floor.
    if (world.map.KindFor(under, hero.faction) != kPassable) cell = &under;
  }
  // A running effect uses the values stored in the hero and returns early, so a different block
  // underneath has no say until the count reaches 0.
  if (hero.floorEffectSubSteps > 0) {
    ContinueTimedEffect(world, hero);
    if (--hero.floorEffectSubSteps == 0) {
      hero.floorEffect = kFloorNone;
      StickToGround(world, hero);
    }
    return;
  }
  if (!cell) return;
  // The ban outlasts leaving the ground: only standing on a solid block of another kind lifts it.
  if (cell->floorEffect != kFloorNoJump) hero.jumpBanned = false;
  switch (cell->floorEffect) {
    case kFloorJump:
      world.PlaySound(kFloorJumpSound);
      hero.moveY = world.physics->JumpVelocity(cell->floorValue * 16.0, true);
      hero.falling = true;
      hero.jumpRising = true;
      hero.jumpDone = true;  // the jump key cannot make this jump longer
      break;
    case kFloorNoJump:
      hero.jumpBanned = true;
      break;
    case kFloorSpeed:
    case kFloorMoveLeft:
    case kFloorMoveRight:
      hero.floorEffect = cell->floorEffect;
      hero.floorEffectValue = cell->floorValue;
      // This call already uses up one sub-step: with 4, the effect acts now and in the next three
      // calls; with 1, it ends right here.
      hero.floorEffectSubSteps = world.speed.subSteps;
      ContinueTimedEffect(world, hero);
      if (--hero.floorEffectSubSteps == 0) {
        hero.floorEffect = kFloorNone;
        StickToGround(world, hero);
      }
      break;
    default:
      break;
  }
}

int RunFloorItem(GameWorld& world, Character& hero) {
  if (hero.floorItemCoolDown > 0) {
    // Falling or changing blocks ends the wait early, and the new block's item may then run in
    // this same call.
    const bool leftTheCell = hero.floorBlock != hero.lastFloorBlock;
    if (hero.falling || leftTheCell) {
      hero.floorItemCoolDown = 0;
      if (leftTheCell) StickToGround(world, hero);
    } else {
      --hero.floorItemCoolDown;
      return 0;
    }
  }
  if (hero.floorBlock < 0) return 0;
  const BlockCell& cell = world.map.Cell(hero.floorBlock);
  if (cell.itemTable == 0 || !cell.block) return 0;
  int result = 0;
  if (world.itemEffects) result = world.itemEffects->RunItemEffect(hero, cell.itemTable, cell.itemIndex);
  // The wait is counted in sub-steps and starts even when no item effect handler is set.
  hero.floorItemCoolDown = 60 * world.speed.subSteps;
  return result;
}

}  // namespace play
