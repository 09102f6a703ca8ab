#pragma once
// What a hit does to a character: the damage less its defence (a negative
// power heals), the hit effect and the knock-back; and the time after a hit
// in which the character is invincible and its partner may not hit it again.

#include <cstdint>

namespace play {

struct Character;
struct GameWorld;
struct Shot;

// What strikes a character: the body of another character or a shot.
struct Blow {
  int32_t power = 0;      // damage before the defence; negative heals
  int32_t impact = 0;     // knock-back strength
  int32_t hitEffect = 0;  // effect shown at the contact, 0 none
  const Character* source = nullptr;  // the striking object: its box, facing and scale
};

// A body contact of `partner` ("体当たりの威力", "体当たりの衝撃", its contact effect).
Blow BodyBlow(const Character& partner);
Blow ShotBlow(const Shot& shot);

// Damages (or heals) the defender and knocks it back. Returns true when it
// has no HP left. The caller fires the triggers.
bool ApplyHit(GameWorld& world, Character& defender, const Blow& blow);

// After a hit that did not kill: the defender's invincibility time, and
// `partnerId` may not hit it again for the stage's repeat interval.
void MarkHit(const GameWorld& world, Character& defender, int32_t partnerId);

// Whether the defender is in its invincibility time after a hit, and
// whether `partnerId` hit it too recently to hit again.
bool InHitInvincibility(const Character& c);
bool RecentlyHitBy(const Character& c, int32_t partnerId);

// One sub-step of the invincibility time and of the repeat intervals.
void CountDownHits(Character& c);

// Starts effect animation `number` centred on (x, y), scaled by `scale`.
void ShowHitEffect(GameWorld& world, int32_t number, double x, double y, int8_t scale);

}  // namespace play
