/*
 * Takes the world's shots through one sub-step. StepShots gathers the speed, the scroll and the
 * target lookup into one context, then sends each remaining shot through MoveShot and each sword
 * through StepSword; a true result ends the object. WorldShotTargets answers the guidance code's
 * questions about whom to aim at from the world's current characters.
 */
#include "play/shots/shot_motion.h"

#include <cmath>

#include "play/shots/shot_area.h"
#include "play/world.h"

namespace play {
namespace {

bool Takes(const Character* c) { return c && !c->dead && !c->removed && c->Active(); }

// A shot that flies by itself: its movement type, then the physics; true
// when it is to be deleted.
bool MoveShot(GameWorld& world, Shot& s, const ShotStepContext& k, int32_t subStepIndex) {
  // A shot whose life or range has run out ends here, before the physics moves it again.
  if (StepShot(s, k)) return true;
  Physics& p = *world.physics;
  p.ApplyGravity(s);
  p.MoveYBeforeX(s);
  p.MoveX(s);
  if (subStepIndex == 1) {
    const DeletionView view = DeletionViewOf(world);
    const defs::StageArea& area = s.ownerIsHero ? world.stage.deleteAreaHeroShots : world.stage.deleteAreaShots;
    if (OutsideDeletionArea(s, area, view)) return true;
  }
  return HitsBlock(s, world.map);
}

}  // namespace

const Character* WorldShotTargets::Hero1() { return world_.Hero1(); }

const Character* WorldShotTargets::NearestOf(int32_t faction, double x, double y) {
  const Character* nearest = nullptr;
  double best = 0;
  for (const Character* c : world_.factionLists[static_cast<size_t>(faction & 7)]) {
    if (!Takes(c)) continue;
    const double distance = std::fabs(c->CentreX() - x) + std::fabs(c->CentreY() - y);
    if (!nearest || distance < best) {
      nearest = c;
      best = distance;
    }
  }
  return nearest;
}

const Character* WorldShotTargets::TargetOf(int32_t owner, int32_t slot) {
  Character* o = world_.FindById(owner);
  if (!o || slot < 0 || slot >= kTargetSlots) return nullptr;
  // The slot's content is returned as it stands, without the Takes test that NearestOf applies.
  return o->flows.targets[static_cast<size_t>(slot)];
}

void StepShots(GameWorld& world, int32_t subStepIndex) {
  WorldShotTargets targets(world);
  ShotStepContext k;
  k.speed = world.speed;
  k.scrollX = world.scrollX.MovingSpeed();
  k.scrollY = world.scrollY.MovingSpeed();
  k.steeringAddsScroll = world.Setting(29) != 0;
  k.targets = &targets;
  for (const auto& shot : world.shots) {
    Shot& s = *shot;
    if (s.removed) continue;
    const bool ends = s.free ? MoveShot(world, s, k, subStepIndex) : StepSword(s, world.FindById(s.owner), world.speed);
    if (ends) world.EndShot(s);
  }
  // Ended shots leave the list only after the loop, because erasing one inside it would invalidate
  // the iteration.
  world.RemoveEndedShots();
}

}  // namespace play
