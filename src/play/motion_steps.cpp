#include "play/motion_steps.h"

#include "platform/log.h"
#include "play/block_characters.h"
#include "play/floor_effects.h"
#include "play/world.h"

namespace play {
namespace {

bool Squeezed(const Character& c) {
  return ((c.pushedLeft && c.pushedRight) || (c.pushedTop && c.pushedBottom)) && c.squeezeGrace <= 0;
}

// The hero kept on screen: horizontally while the axis scrolls by itself or
// the hero flies.
void ScreenEdgeX(GameWorld& world, Character& hero) {
  if (!world.scrollX.autoScroll && !hero.flying) return;
  const double camera = world.scrollX.position;
  if (hero.left < camera) {
    hero.SetLeft(camera);
    hero.pushedLeft = true;
  } else if (hero.left > camera + kScreenWidth - hero.width - 1) {
    hero.SetLeft(camera + kScreenWidth - hero.width - 1);
    hero.pushedRight = true;
  }
}

// Returns true when a walking hero is pushed out at the bottom.
bool ScreenEdgeY(GameWorld& world, Character& hero) {
  if (!world.scrollY.autoScroll && !hero.flying) return false;
  const double camera = world.scrollY.position;
  if (hero.top < camera) {
    hero.SetTop(camera);
    hero.pushedTop = true;
  } else if (hero.top > camera + kScreenHeight - hero.height - 1) {
    hero.SetTop(camera + kScreenHeight - hero.height - 1);
    hero.pushedBottom = true;
    return !hero.flying;
  }
  return false;
}

}  // namespace

void StartVelocities(Character& c, double scrollX, double scrollY) {
  if (c.carriedByScroll) {
    c.moveX = scrollX;
    if (c.flying) c.moveY = scrollY;
  } else {
    c.moveX = 0;
    if (c.flying) c.moveY = 0;
  }
}

void BeginSubStep(GameWorld& world, Character& c) {
  StartVelocities(c, world.scrollX.MovingSpeed(), world.scrollY.MovingSpeed());
  if (c.squeezeGrace > 0) --c.squeezeGrace;
  c.frictionOnX = c.frictionOnY = true;
  c.motionStopped = false;
  c.pushedLeft = c.pushedRight = c.pushedTop = c.pushedBottom = false;
}

HeroDeath StepHeroMotion(GameWorld& world, Character& hero) {
  Physics& p = *world.physics;
  ApplyFloorEffect(world, hero);
  CarryRider(world, hero);
  p.MoveX(hero);
  ScreenEdgeX(world, hero);
  if (p.ResolveBlocksX(hero) == kDies) return {"Dead 1"};
  ScreenEdgeX(world, hero);
  p.ApplyGravity(hero);
  if (p.MoveY(hero) == kFellOut) return {"Dead 2"};
  if (ScreenEdgeY(world, hero)) return {"Dead 3"};
  if (p.ResolveBlocksY(hero) == kDies) return {"Dead 4"};
  if (ScreenEdgeY(world, hero)) return {"Dead 5"};
  if (Squeezed(hero)) return {"Dead SP", true};
  // The block characters and the second resolutions they may call for kill
  // only a hero that has no squeeze grace left.
  const bool counts = !hero.dead && hero.squeezeGrace == 0;
  if (ResolveBlockCharacters(world, hero) == kDies && counts) return {"Dead 6"};
  if ((hero.pushedLeft || hero.pushedRight) && p.ResolveBlocksX(hero, true) == kDies && counts) return {"Dead 7"};
  if (hero.pushedTop || hero.pushedBottom) {
    // A landing on the grid marks the hero pushed at the bottom too. It left
    // the feet on the last dot row above the floor, where this second test
    // finds no floor: the floor of that landing stays the one under the feet,
    // or the floor effects and the tests of standing would never see it.
    const long long landedOn = hero.floorBlock;
    if (p.ResolveBlocksY(hero, true) == kDies && counts) return {"Dead 8"};
    if (hero.floorBlock < 0 && landedOn >= 0 && !hero.falling) hero.floorBlock = landedOn;
  }
  if (Squeezed(hero)) return {"Dead 9", true};
  p.DecayKnockback(hero);
  return {};
}

MotionEnd StepBlockCharacterMotion(GameWorld& world, Character& c) {
  Physics& p = *world.physics;
  const int x = p.MoveX(c);
  if (p.ResolveBlocksX(c) == kDies) return MotionEnd::Dies;
  p.ApplyGravity(c);
  const int y = p.MoveY(c);
  if (y == kFellOut) return MotionEnd::Dies;
  if (x == kRemovedX || y == kRemovedY) return MotionEnd::Removed;
  if (p.ResolveBlocksY(c) == kDies) return MotionEnd::Dies;
  p.DecayKnockback(c);
  return MotionEnd::Lives;
}

MotionEnd StepCharacterMotion(GameWorld& world, Character& c) {
  Physics& p = *world.physics;
  CarryRider(world, c);
  const int x = p.MoveXBeforeY(c);
  bool dies = p.ResolveBlocksX(c) == kDies;
  p.ApplyGravity(c);
  const int y = p.MoveY(c);
  dies |= p.ResolveBlocksY(c) == kDies;
  dies |= ResolveBlockCharacters(world, c) == kDies;
  p.ResolveBlocksX(c, true);
  p.ResolveBlocksY(c, true);
  dies |= (c.pushedLeft && c.pushedRight) || (c.pushedTop && c.pushedBottom);
  dies |= y == kFellOut;
  if (dies) return MotionEnd::Dies;
  if (x == kRemovedX || y == kRemovedY) return MotionEnd::Removed;
  p.DecayKnockback(c);
  return MotionEnd::Lives;
}

}  // namespace play
