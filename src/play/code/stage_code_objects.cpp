#include "play/code/stage_code_objects.h"

#include <algorithm>
#include <cmath>

#include "flow/flow_enums.h"
#include "platform/random.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {

Character* StageCodeObjects::CharacterOf(CodeObject object) {
  switch (object) {
    case CodeObject::kMy: return &runner_;
    case CodeObject::kTarget1:
    case CodeObject::kTarget2:
    case CodeObject::kTarget3:
    case CodeObject::kTarget4:
      return runner_.flows
          .targets[static_cast<size_t>(static_cast<int>(object) - static_cast<int>(CodeObject::kTarget1))];
    case CodeObject::kHero1: return runtime_.world().Hero1();
    default: return nullptr;
  }
}

int32_t& StageCodeObjects::Variable(CodeVariableScope scope, long long index) {
  return runtime_.Variable(runner_, scope == CodeVariableScope::kCommon ? flow::kScopeCommon : flow::kScopeStage,
                           index);
}

int32_t StageCodeObjects::ReadChara(CodeObject object, CodeCharaMember member, int32_t variable) {
  Character& c = *CharacterOf(object);
  const CharacterStatus& s = c.flows.status;
  switch (member) {
    case CodeCharaMember::kVariable: return runtime_.Variable(c, flow::kScopeChara, variable);
    case CodeCharaMember::kHp: return c.hp;
    case CodeCharaMember::kSp: return c.sp;
    case CodeCharaMember::kMaxHp: return c.maxHp;
    case CodeCharaMember::kMaxSp: return c.maxSp;
    case CodeCharaMember::kCharaId: return s.charaId;
    case CodeCharaMember::kZ: return s.z;
    case CodeCharaMember::kMark: return s.mark;
    case CodeCharaMember::kSight: return s.sight;
    case CodeCharaMember::kTacklePower: return s.tacklePower;
    case CodeCharaMember::kTackleImpact: return s.tackleImpact;
    case CodeCharaMember::kDefence: return s.defence;
    case CodeCharaMember::kImpactResist: return c.impactResistance;
    case CodeCharaMember::kStopEase: return s.stopEase;
    case CodeCharaMember::kScore: return s.score;
  }
  return 0;
}

// The character's copy of its definition follows the status, since the
// drawing, the hits and the limited view read some of them there.
void StageCodeObjects::WriteChara(CodeObject object, CodeCharaMember member, int32_t variable, int32_t v) {
  Character& c = *CharacterOf(object);
  CharacterStatus& s = c.flows.status;
  defs::CharaData& d = c.def;
  switch (member) {
    case CodeCharaMember::kVariable: runtime_.Variable(c, flow::kScopeChara, variable) = v; break;
    case CodeCharaMember::kHp:
      c.hp = v;
      if (&c != &runner_ && v < 1) ++runtime_.world().counters.commandKills;
      break;
    case CodeCharaMember::kSp: c.sp = v; break;
    case CodeCharaMember::kMaxHp:
      c.maxHp = d.maxHp = v;
      c.hp = std::clamp(c.hp, 1, v);
      break;
    case CodeCharaMember::kMaxSp:
      c.maxSp = d.maxSp = v;
      c.sp = std::clamp(c.sp, 1, v);
      break;
    case CodeCharaMember::kCharaId: s.charaId = d.charaId = static_cast<int8_t>(v); break;
    case CodeCharaMember::kZ: s.z = d.z = static_cast<int8_t>(v); break;
    case CodeCharaMember::kMark: s.mark = d.mark = static_cast<int16_t>(v); break;
    case CodeCharaMember::kSight: s.sight = d.sight = static_cast<int8_t>(v); break;
    case CodeCharaMember::kTacklePower: s.tacklePower = d.tacklePower = v; break;
    case CodeCharaMember::kTackleImpact: s.tackleImpact = d.tackleImpact = static_cast<int8_t>(v); break;
    case CodeCharaMember::kDefence: s.defence = d.defence = v; break;
    case CodeCharaMember::kImpactResist: c.impactResistance = d.impactResist = static_cast<int8_t>(v); break;
    case CodeCharaMember::kStopEase: {
      s.stopEase = d.stopEase = static_cast<int16_t>(v);
      // The friction a placed character gets from its stopping ease.
      const double subSteps = runtime_.world().speed.subStepsReal;
      c.friction = v * 0.01 / (subSteps * subSteps);
      break;
    }
    case CodeCharaMember::kScore: s.score = d.score = v; break;
  }
}

namespace {

bool LivesUnlimited(const GameWorld& w) { return w.livesInfinite || w.lives >= kUnlimitedLives; }

// An axis's speed as the game states it: tenths of a dot per frame.
int32_t ScrollTenths(const ScrollAxis& axis, double subSteps) {
  return static_cast<int32_t>(std::llround(axis.speed * 10.0 * subSteps));
}

}  // namespace

int32_t StageCodeObjects::ReadGame(CodeGameMember member) {
  GameWorld& w = runtime_.world();
  switch (member) {
    case CodeGameMember::kTime: return w.counters.timeLeft;
    case CodeGameMember::kScrollX: return ScrollTenths(w.scrollX, w.speed.subStepsReal);
    case CodeGameMember::kScrollY: return ScrollTenths(w.scrollY, w.speed.subStepsReal);
    case CodeGameMember::kScore: return w.score;
    case CodeGameMember::kLives: return LivesUnlimited(w) ? 0 : w.lives;
  }
  return 0;
}

void StageCodeObjects::WriteGame(CodeGameMember member, int32_t v) {
  GameWorld& w = runtime_.world();
  switch (member) {
    case CodeGameMember::kTime: w.counters.timeLeft = v; break;
    case CodeGameMember::kScrollX: w.scrollX.SetAutoScroll(w.scrollX.autoScroll, v, w.speed.subStepsReal); break;
    case CodeGameMember::kScrollY: w.scrollY.SetAutoScroll(w.scrollY.autoScroll, v, w.speed.subStepsReal); break;
    case CodeGameMember::kScore: w.score = v; break;
    case CodeGameMember::kLives:
      if (!LivesUnlimited(w)) w.lives = v;
      break;
  }
}

int32_t StageCodeObjects::NextRandom() { return platform::NextRandom(); }

}  // namespace play
