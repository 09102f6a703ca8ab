#include "play/status/attacks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "flow/flow_enums.h"
#include "play/flow_driver.h"
#include "play/prefetch.h"
#include "play/status/death.h"
#include "play/status/hits.h"
#include "play/status/overlap_index.h"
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

// The character whose attack a striking object is, and the number its hits
// pass to that character's attack triggers as the selector.
struct AttackOf {
  Character* owner = nullptr;
  int32_t selector = 0;

  void Fire(FlowDriver& flows, int trigger, Character& struck) const {
    if (owner) flows.FireTrigger(*owner, trigger, &struck, selector);
  }
};

AttackOf ShotAttack(const Shot& shot, Character* owner) {
  if (!shot.isAttack) return {};
  return {owner, shot.attackIndex};
}

// A summoned character that counts as its summoner's attack.
AttackOf SummonAttack(GameWorld& world, const Character& c) {
  const SummonLink& link = c.flows.summon;
  if (!link.isAttack || link.parent == 0) return {};
  return {world.FindById(link.parent), link.attackIndex};
}

// The damage and impact triggers of an applied hit; `partner` is the
// character the defender's triggers name.
void FireHitTriggers(FlowDriver& flows, Character& defender, Character* partner, const AttackOf& attack,
                     const Blow& blow) {
  if (blow.power != 0) {
    flows.FireTrigger(defender, flow::kTriggerDamaged, partner, 0);
    attack.Fire(flows, flow::kTriggerAttackDamaged, defender);
  }
  if (blow.impact != 0) {
    flows.FireTrigger(defender, flow::kTriggerImpacted, partner, 0);
    attack.Fire(flows, flow::kTriggerAttackImpacted, defender);
  }
}

// The body of `partner` strikes `defender`; true when a hit was applied.
// A summoned attack strikes in its summoner's name.
bool StrikeWithBody(GameWorld& world, FlowDriver& flows, Character& defender, Character& partner,
                    const AttackOf& attack, bool& died) {
  const Blow blow = BodyBlow(partner);
  if (blow.power == 0 && blow.impact == 0) return false;
  if (InHitInvincibility(defender) || RecentlyHitBy(defender, partner.id)) return false;
  died = ApplyHit(world, defender, blow);
  FireHitTriggers(flows, defender, attack.owner ? attack.owner : &partner, attack, blow);
  return true;
}

// The characters of `seconds` that `a` touches, in list order. `near`
// comes holding the places of `seconds` whose bodies overlap a's (list 0);
// `ask(box, near)` answers that question again from the boxes as they are
// now. A hit may change any box or kill anyone, so after one the search
// asks again and goes on from the next position with a's box as it is now.
// A contact without a hit only fires triggers, which start flows and move
// no one: the answer stands.
template <typename Ask>
int TouchesOf(GameWorld& world, FlowDriver& flows, Character& a, const std::vector<Character*>& seconds,
              std::vector<OverlapIndex::Place>& near, const Ask& ask, bool& anyHit) {
  int32_t from = 0;
  int result = kGoOn;
  while (result == kGoOn && static_cast<size_t>(from) < seconds.size()) {
    const auto first = std::lower_bound(near.begin(), near.end(), OverlapIndex::Place{0, from});
    const auto touched = std::find_if(first, near.end(), [&](const OverlapIndex::Place& place) {
      const Character& b = *seconds[static_cast<size_t>(place.position)];
      return TakesPart(world, a) && TakesPart(world, b) && BoxesOverlap(a.bodyBox, b.bodyBox);
    });
    if (touched == near.end()) break;
    Character& b = *seconds[static_cast<size_t>(touched->position)];
    from = touched->position + 1;
    // Each names the other, or the summoner whose attack the other is.
    const AttackOf attackA = SummonAttack(world, a);
    const AttackOf attackB = SummonAttack(world, b);
    flows.FireTrigger(a, flow::kTriggerHitChara, attackB.owner ? attackB.owner : &b, 0);
    flows.FireTrigger(b, flow::kTriggerHitChara, attackA.owner ? attackA.owner : &a, 0);
    attackB.Fire(flows, flow::kTriggerAttackHit, a);
    attackA.Fire(flows, flow::kTriggerAttackHit, b);
    bool aDied = false;
    bool bDied = false;
    const bool aHit = StrikeWithBody(world, flows, a, b, attackB, aDied);
    const bool bHit = StrikeWithBody(world, flows, b, a, attackA, bDied);
    if (aHit || bHit) anyHit = true;
    if (aHit && !aDied) MarkHit(world, a, b.id);
    if (bHit && !bDied) MarkHit(world, b, a.id);
    if (aDied) result = DieOfHit(world, flows, a);
    if (bDied && result != kStageEnds) result = std::max(result, DieOfHit(world, flows, b));
    if ((aHit || bHit) && result == kGoOn) ask(a.bodyBox, near);
  }
  return result;
}

// Which bodies touch which, among all the factions' lists: one index of
// everyone's bodies answers every pair at once. `near` gets the places of one
// faction's list that touch one character of an earlier faction.
class BodiesNearby {
 public:
  using Lists = std::array<std::vector<Character*>, kFactionCount>;

  explicit BodiesNearby(OverlapIndex& index) : index_(index) {}

  void Answer(const Lists& lists) {
    if (answered_) return;
    size_t askers = 0;
    for (size_t f = 0; f + 1 < lists.size(); ++f) askers += lists[f].size();
    index_.Renew(OverlapIndex::Lists(lists), &Character::bodyBox, askers);
    index_.OverlappingPairs(pairs_);
    answered_ = true;
  }
  // The places of `other`'s list whose bodies touch the body of the
  // `position`th character of `faction`'s list (an earlier one).
  void Near(int32_t faction, int32_t position, int32_t other, std::vector<OverlapIndex::Place>& near) const {
    near.clear();
    const OverlapIndex::Place asker{faction, position};
    const OverlapIndex::Pair from{asker, {other, 0}};
    for (auto at = std::lower_bound(pairs_.begin(), pairs_.end(), from);
         at != pairs_.end() && at->first == asker && at->second.list == other; ++at) {
      near.push_back({0, at->second.position});
    }
  }

 private:
  OverlapIndex& index_;
  bool answered_ = false;
  std::vector<OverlapIndex::Pair> pairs_;
};

int CharactersAgainstCharacters(GameWorld& world, FlowDriver& flows) {
  bool anyHit = false;
  int result = kGoOn;
  // Until the first hit nothing moves a box or changes the lists: the lists
  // as they stand now serve every pair of factions, and one index of all the
  // bodies finds every touching pair at once.
  const BodiesNearby::Lists before = world.factionLists;
  BodiesNearby nearby(world.bodyIndex);
  // After a hit, an index of each faction's bodies, built when first asked
  // and checked against the list again for the next question.
  std::array<OverlapIndex, kFactionCount> indexes;
  std::array<bool, kFactionCount> built{};
  std::vector<OverlapIndex::Place> near;
  for (int32_t fa = 0; fa < kFactionCount && result == kGoOn; ++fa) {
    for (int32_t fb = fa + 1; fb < kFactionCount && result == kGoOn; ++fb) {
      if (!FactionsMeet(fa, fb)) continue;
      // After a hit, copies: a death takes the character out of its
      // faction's list.
      const bool settled = !anyHit;
      std::vector<Character*> firstsNow, secondsNow;
      if (!settled) {
        firstsNow = world.factionLists[static_cast<size_t>(fa)];
        secondsNow = world.factionLists[static_cast<size_t>(fb)];
      }
      const std::vector<Character*>& firsts = settled ? before[static_cast<size_t>(fa)] : firstsNow;
      const std::vector<Character*>& seconds = settled ? before[static_cast<size_t>(fb)] : secondsNow;
      if (firsts.empty() || seconds.empty()) continue;
      if (settled) nearby.Answer(before);
      OverlapIndex& index = indexes[static_cast<size_t>(fb)];
      if (built[static_cast<size_t>(fb)]) index.MarkDoubtful();
      const OverlapIndex::Lists lists(&seconds, 1);
      auto ask = [&](const Rect& box, std::vector<OverlapIndex::Place>& out) {
        if (!built[static_cast<size_t>(fb)]) {
          // It answers the characters of every faction before it.
          size_t askers = 0;
          for (int32_t f = 0; f < fb; ++f) askers += world.factionLists[static_cast<size_t>(f)].size();
          index.Build(lists, &Character::bodyBox, askers);
          built[static_cast<size_t>(fb)] = true;
        } else {
          index.MarkDoubtful();
          index.Refresh(lists, &Character::bodyBox);
        }
        index.Candidates(box, out);
      };
      for (size_t i = 0; i < firsts.size() && result == kGoOn; ++i) {
        Character& a = *firsts[i];
        if (!anyHit) {
          nearby.Near(fa, static_cast<int32_t>(i), fb, near);
        } else {
          ask(a.bodyBox, near);
        }
        result = TouchesOf(world, flows, a, seconds, near, ask, anyHit);
      }
    }
  }
  if (anyHit) world.PlaySound(kHitSound);
  return result;
}

bool AnyCancels(const std::vector<Shot*>& list) {
  return std::any_of(list.begin(), list.end(), [](const Shot* s) { return s->shotCancel; });
}

void ShotsAgainstShots(GameWorld& world) {
  std::array<bool, kFactionCount> cancels{};
  for (size_t f = 0; f < cancels.size(); ++f) cancels[f] = AnyCancels(world.factionShotLists[f]);
  for (int32_t fa = 0; fa < kFactionCount; ++fa) {
    for (int32_t fb = fa + 1; fb < kFactionCount; ++fb) {
      // Two shots of which neither cancels pass each other.
      if (!cancels[static_cast<size_t>(fa)] && !cancels[static_cast<size_t>(fb)]) continue;
      for (Shot* a : world.factionShotLists[static_cast<size_t>(fa)]) {
        for (Shot* b : world.factionShotLists[static_cast<size_t>(fb)]) {
          if (a->removed) break;
          if (b->removed || !(a->shotCancel || b->shotCancel)) continue;
          if (!BoxesOverlap(a->attackBox, b->attackBox)) continue;
          const bool both = a->shotCancel && b->shotCancel;
          const bool aEnds = both ? a->cancelStrength <= b->cancelStrength : a->shotCancel;
          const bool bEnds = both ? b->cancelStrength <= a->cancelStrength : b->shotCancel;
          if (aEnds) world.EndShot(*a);
          if (bEnds) world.EndShot(*b);
        }
      }
    }
  }
}

bool ShotSpentOn(const Shot& shot, const Character& c) {
  if (!shot.free) return false;  // a sword goes on
  return c.blockChara ? !shot.pierceBlockChars : !shot.pierceChars;
}

// Whether `shot` touches `c` now and has not hit it before.
bool ShotTouches(const Shot& shot, const Character& c) {
  if (c.dead || c.removed || !c.Active() || c.flows.status.invincibility == kCannotBeHit) return false;
  // The box test first: it is cheap, and the hit list of a piercing shot grows long.
  if (!BoxesOverlap(c.attackBox, shot.attackBox)) return false;
  return std::find(shot.hitList.begin(), shot.hitList.end(), c.id) == shot.hitList.end();
}

int ShotsAgainstCharacters(GameWorld& world, FlowDriver& flows) {
  std::vector<Shot*> spent;
  int result = kGoOn;
  // One index of every faction's attack boxes; each shot asks it once, and
  // again after a hit. It answers only the boxes a shot overlaps.
  const OverlapIndex::Lists lists(world.factionLists);
  OverlapIndex& index = world.attackIndex;
  bool renewed = false;
  std::vector<OverlapIndex::Place> near;
  std::vector<Character*> rest;
  for (size_t at = 0; at < world.shots.size(); ++at) {
    if (at + kPrefetchAhead < world.shots.size()) {
      const Shot& ahead = *world.shots[at + kPrefetchAhead];
      Prefetch(&ahead.removed);
      Prefetch(&ahead.attackBox);
    }
    Shot& shot = *world.shots[at];
    if (shot.removed) continue;
    if (!renewed) {
      index.Renew(lists, &Character::attackBox, world.shots.size());
      renewed = true;
    }
    // Most shots touch no one: they are done with one question.
    index.Refresh(lists, &Character::attackBox);
    index.Candidates(shot.attackBox, near);
    if (near.empty()) continue;
    bool asked = true;
    // Whether a hit did more than fire triggers (which move no one).
    bool moved = false;
    // The owner is looked up at the shot's first hit: nothing changes the
    // character lists before it.
    bool ownerKnown = false;
    Character* owner = nullptr;
    AttackOf attack;
    const Blow blow = ShotBlow(shot);
    const bool strikes = blow.power != 0 || blow.impact != 0 || blow.hitEffect != 0;
    auto hit = [&](Character* c) {
      if (!ownerKnown) {
        owner = world.FindById(shot.owner);
        attack = ShotAttack(shot, owner);
        ownerKnown = true;
      }
      flows.FireTrigger(*c, flow::kTriggerHitShot, owner, 0);
      attack.Fire(flows, flow::kTriggerAttackHit, *c);
      if (strikes && InHitInvincibility(*c)) return;
      bool died = false;
      if (strikes) {
        moved = true;
        died = ApplyHit(world, *c, blow);
        FireHitTriggers(flows, *c, owner, attack, blow);
      }
      shot.hitList.push_back(c->id);
      if (ShotSpentOn(shot, *c)) spent.push_back(&shot);
      if (shot.hitItemTable != 0 && world.itemEffects) {
        if (Character* hero = world.Hero1()) {
          moved = true;
          const int item = world.itemEffects->RunItemEffect(*hero, shot.hitItemTable, shot.hitItem);
          if (item == kStageEnds || item == kStopSubSteps) result = item;
        }
      }
      if (died && result != kStageEnds) result = std::max(result, DieOfHit(world, flows, *c));
    };
    for (int32_t f = 0; f < kFactionCount && result == kGoOn; ++f) {
      if (!FactionsMeet(shot.faction, f)) continue;
      if (!asked) {
        index.Refresh(lists, &Character::attackBox);
        index.Candidates(shot.attackBox, near);
        asked = true;
      }
      const std::vector<Character*>& targets = world.factionLists[static_cast<size_t>(f)];
      const auto first = std::find_if(std::lower_bound(near.begin(), near.end(), OverlapIndex::Place{f, 0}), near.end(),
                                      [&](const OverlapIndex::Place& place) {
                                        return place.list == f &&
                                               ShotTouches(shot, *targets[static_cast<size_t>(place.position)]);
                                      });
      if (first == near.end() || first->list != f) continue;
      // A hit may change the lists and move anyone: the rest of the faction
      // is taken as the list stood before it and tested one by one, and if
      // it did, the next faction asks the index again.
      rest.assign(targets.begin() + first->position + 1, targets.end());
      hit(targets[static_cast<size_t>(first->position)]);
      for (Character* next : rest) {
        if (result != kGoOn) break;
        if (ShotTouches(shot, *next)) hit(next);
      }
      if (moved) {
        index.MarkDoubtful();
        asked = false;
        moved = false;
      }
    }
    if (result != kGoOn) break;
  }
  for (Shot* s : spent) world.EndShot(*s);
  return result;
}

}  // namespace

bool FactionsMeet(int32_t a, int32_t b) { return a != b; }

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
