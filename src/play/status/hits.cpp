/*
 * Turns a contact into a Blow, applies it to the defender's HP, and keeps the timers that space
 * out further hits. Body and shot contacts share ApplyHit because both are reduced to the same
 * Blow. MarkHit starts the timers, the two queries read them, and CountDownHits must run once per
 * sub-step to let them expire.
 */
#include "play/status/hits.h"

#include <algorithm>

#include "play/effects/effect_animation.h"
#include "play/shots/shot.h"
#include "play/status/hit_points.h"
#include "play/world.h"

namespace play {
namespace {

constexpr int32_t kDamageCap = 999999;

}  // namespace

// The blow only points at its partner, so it must not outlive it.
Blow BodyBlow(const Character& partner) {
  return {partner.flows.status.tacklePower, partner.flows.status.tackleImpact, partner.def.effect, &partner};
}

Blow ShotBlow(const Shot& shot) { return {shot.power, shot.impact, shot.hitEffect, &shot}; }

bool ApplyHit(GameWorld& world, Character& defender, const Blow& blow) {
  // A negative power heals by its amount; the defence only softens damage.
  const int32_t damage = blow.power > 0 ? std::clamp(blow.power - defender.flows.status.defence, 0, kDamageCap)
                                        : std::max(blow.power, -kDamageCap);
  // Power 30 against defence 12 takes 18 HP, against defence 40 nothing; power -20 gives 20 back.
  // Since force is false, an invincible defender loses no HP, yet the effect and knock-back below
  // still follow.
  const bool dead = ChangeHp(defender, -damage, false, true);
  if (blow.hitEffect != 0 && blow.source) {
    // The effect is centred on the area both boxes share: spans 0..40 and 30..60 share 30..40, so
    // x is 35.
    const Character& s = *blow.source;
    const double left = std::max(defender.left, s.left);
    const double right = std::min(defender.right, s.right);
    const double top = std::max(defender.top, s.top);
    const double bottom = std::min(defender.bottom, s.bottom);
    ShowHitEffect(world, blow.hitEffect, (left + right) / 2, (top + bottom) / 2, s.scale);
  }
  if (blow.impact != 0 && blow.source && world.physics) {
    world.physics->Knockback(defender, blow.impact, blow.source->DirectionSign(), 0);
  }
  return dead;
}

void MarkHit(const GameWorld& world, Character& defender, int32_t partnerId) {
  const int32_t S = world.speed.subSteps;
  const bool player = defender.def.control == 0;
  const defs::StageData& stage = world.stage;
  // Stage times are in frames but count down per sub-step: 30 frames at 4 sub-steps are stored as
  // 120.
  defender.invincibleCount = S * (player ? stage.playerInvincibleFrames : stage.computerInvincibleFrames);
  const int32_t repeat = S * (player ? stage.playerRepeatHitFrames : stage.computerRepeatHitFrames);
  auto& hits = defender.recentHits;
  const auto known = std::find_if(hits.begin(), hits.end(), [&](const RecentHit& h) { return h.partner == partnerId; });
  // One entry per partner: a new hit restarts its interval.
  if (known != hits.end()) {
    known->subStepsLeft = repeat;
  } else {
    hits.push_back({partnerId, repeat});
  }
}

bool InHitInvincibility(const Character& c) { return c.invincibleCount > 0; }

bool RecentlyHitBy(const Character& c, int32_t partnerId) {
  return std::any_of(c.recentHits.begin(), c.recentHits.end(),
                     [&](const RecentHit& h) { return h.partner == partnerId; });
}

void CountDownHits(Character& c) {
  if (c.invincibleCount > 0) --c.invincibleCount;
  for (RecentHit& h : c.recentHits) --h.subStepsLeft;
  // RecentlyHitBy tests only for presence, so an expired entry must go or its partner stays
  // blocked.
  std::erase_if(c.recentHits, [](const RecentHit& h) { return h.subStepsLeft <= 0; });
}

void ShowHitEffect(GameWorld& world, int32_t number, double x, double y, int8_t scale) {
  StartEffectAnimationAround(world, number, x, y, scale);
}

}  // namespace play
