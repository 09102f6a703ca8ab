#include "play/status/attacks.h"

#include <algorithm>
#include <vector>

#include "flow/flow_enums.h"
#include "play/flow_driver.h"
#include "play/status/death.h"
#include "play/status/hits.h"
#include "play/world.h"

namespace play {
namespace {

constexpr int kHitSound = 7;
constexpr int kCharacterDiesSound = 9;
constexpr int32_t kCannotBeHit = 2;

enum AttackResult : int { kGoOn = 0, kStageEnds = 1, kStopSubSteps = 2 };

// A character that takes part in the contacts of this sub-step.
bool TakesPart(const GameWorld& world, const Character& c) {
  if (c.dead || c.removed || !c.Active()) return false;
  return !world.stage.inViewOnly || OnScreen(world, c);
}

// The death of a character that a hit left without HP.
int DieOfHit(GameWorld& world, FlowDriver& flows, Character& c) {
  if (!c.isHero) world.PlaySound(kCharacterDiesSound);
  if (Kill(world, flows, c)) return kStageEnds;
  return &c == world.Hero1() ? kStopSubSteps : kGoOn;
}

// The damage and impact triggers of an applied hit; `owner` is the
// character whose attack struck, if any.
void FireHitTriggers(FlowDriver& flows, Character& defender, Character* partner, Character* owner, const Blow& blow) {
  if (blow.power != 0) {
    flows.FireTrigger(defender, flow::kTriggerDamaged, partner, 0);
    if (owner) flows.FireTrigger(*owner, flow::kTriggerAttackDamaged, &defender, 0);
  }
  if (blow.impact != 0) {
    flows.FireTrigger(defender, flow::kTriggerImpacted, partner, 0);
    if (owner) flows.FireTrigger(*owner, flow::kTriggerAttackImpacted, &defender, 0);
  }
}

// The body of `partner` strikes `defender`; true when a hit was applied.
bool StrikeWithBody(GameWorld& world, FlowDriver& flows, Character& defender, Character& partner, bool& died) {
  const Blow blow = BodyBlow(partner);
  if (blow.power == 0 && blow.impact == 0) return false;
  if (InHitInvincibility(defender) || RecentlyHitBy(defender, partner.id)) return false;
  died = ApplyHit(world, defender, blow);
  FireHitTriggers(flows, defender, &partner, nullptr, blow);
  return true;
}

int CharactersAgainstCharacters(GameWorld& world, FlowDriver& flows) {
  bool anyHit = false;
  int result = kGoOn;
  for (int32_t fa = 0; fa < kFactionCount && result == kGoOn; ++fa) {
    for (int32_t fb = fa + 1; fb < kFactionCount && result == kGoOn; ++fb) {
      if (!FactionsMeet(fa, fb)) continue;
      // Copies: a death takes the character out of its faction's list.
      const std::vector<Character*> firsts = world.factionLists[static_cast<size_t>(fa)];
      const std::vector<Character*> seconds = world.factionLists[static_cast<size_t>(fb)];
      for (Character* a : firsts) {
        for (Character* b : seconds) {
          if (result != kGoOn) break;
          if (!TakesPart(world, *a) || !TakesPart(world, *b)) continue;
          if (!BoxesOverlap(a->bodyBox, b->bodyBox)) continue;
          flows.FireTrigger(*a, flow::kTriggerHitChara, b, 0);
          flows.FireTrigger(*b, flow::kTriggerHitChara, a, 0);
          bool aDied = false;
          bool bDied = false;
          const bool aHit = StrikeWithBody(world, flows, *a, *b, aDied);
          const bool bHit = StrikeWithBody(world, flows, *b, *a, bDied);
          anyHit = anyHit || aHit || bHit;
          if (aHit && !aDied) MarkHit(world, *a, b->id);
          if (bHit && !bDied) MarkHit(world, *b, a->id);
          if (aDied) result = DieOfHit(world, flows, *a);
          if (bDied && result != kStageEnds) result = std::max(result, DieOfHit(world, flows, *b));
        }
      }
    }
  }
  if (anyHit) world.PlaySound(kHitSound);
  return result;
}

void ShotsAgainstShots(GameWorld& world) {
  for (int32_t fa = 0; fa < kFactionCount; ++fa) {
    for (int32_t fb = fa + 1; fb < kFactionCount; ++fb) {
      for (Shot* a : world.factionShotLists[static_cast<size_t>(fa)]) {
        for (Shot* b : world.factionShotLists[static_cast<size_t>(fb)]) {
          if (a->removed) break;
          if (b->removed || !(a->shotCancel || b->shotCancel)) continue;
          if (!BoxesOverlap(a->attackBox, b->attackBox)) continue;
          if (a->shotCancel && b->shotCancel) {
            a->removed = a->cancelStrength <= b->cancelStrength;
            b->removed = b->cancelStrength <= a->cancelStrength;
          } else {
            a->removed = a->shotCancel;
            b->removed = b->shotCancel;
          }
        }
      }
    }
  }
}

bool ShotSpentOn(const Shot& shot, const Character& c) {
  if (!shot.free) return false;  // a sword goes on
  return c.blockChara ? !shot.pierceBlockChars : !shot.pierceChars;
}

int ShotsAgainstCharacters(GameWorld& world, FlowDriver& flows) {
  std::vector<Shot*> spent;
  int result = kGoOn;
  for (const auto& held : world.shots) {
    Shot& shot = *held;
    if (shot.removed) continue;
    Character* owner = world.FindById(shot.owner);
    Character* attacker = shot.isAttack ? owner : nullptr;
    const Blow blow = ShotBlow(shot);
    const bool strikes = blow.power != 0 || blow.impact != 0 || blow.hitEffect != 0;
    for (int32_t f = 0; f < kFactionCount && result == kGoOn; ++f) {
      if (!FactionsMeet(shot.faction, f)) continue;
      const std::vector<Character*> targets = world.factionLists[static_cast<size_t>(f)];
      for (Character* c : targets) {
        if (result != kGoOn) break;
        if (c->dead || c->removed || !c->Active() || c->flows.status.invincibility == kCannotBeHit) continue;
        if (std::find(shot.hitList.begin(), shot.hitList.end(), c->id) != shot.hitList.end()) continue;
        if (!BoxesOverlap(c->attackBox, shot.attackBox)) continue;
        flows.FireTrigger(*c, flow::kTriggerHitShot, owner, 0);
        if (attacker) flows.FireTrigger(*attacker, flow::kTriggerAttackHit, c, 0);
        if (strikes && InHitInvincibility(*c)) continue;
        bool died = false;
        if (strikes) {
          died = ApplyHit(world, *c, blow);
          FireHitTriggers(flows, *c, owner, attacker, blow);
        }
        shot.hitList.push_back(c->id);
        if (ShotSpentOn(shot, *c)) spent.push_back(&shot);
        if (shot.hitItemTable != 0 && world.itemEffects) {
          if (Character* hero = world.Hero1()) {
            const int item = world.itemEffects->RunItemEffect(*hero, shot.hitItemTable, shot.hitItem);
            if (item == kStageEnds || item == kStopSubSteps) result = item;
          }
        }
        if (died && result != kStageEnds) result = std::max(result, DieOfHit(world, flows, *c));
      }
    }
    if (result != kGoOn) break;
  }
  for (Shot* s : spent) s->removed = true;
  return result;
}

}  // namespace

bool FactionsMeet(int32_t a, int32_t b) { return a != b; }

bool BoxesOverlap(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int ResolveAttacks(GameWorld& world, FlowDriver& flows) {
  int result = CharactersAgainstCharacters(world, flows);
  if (result == kGoOn) {
    ShotsAgainstShots(world);
    result = ShotsAgainstCharacters(world, flows);
  }
  world.RemoveEndedShots();
  return result;
}

}  // namespace play
