/*
 * Reads, limits and writes the numbers that flows know as statuses. A read first sorts out the
 * subject: the system goes to the game world, anything else to a character, and an empty target
 * slot gives a value that is not ok. Writing is split the same way, but the caller picks the
 * character or the world itself. The writers store the value without applying a range; the range
 * functions supply the limits separately.
 */
#include "play/flow/status_values.h"

#include <cmath>

#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {

Character* SubjectCharacter(Character& self, int32_t subject) {
  if (subject >= flow::kSubjectTarget1 && subject <= flow::kSubjectTarget4) {
    // Subjects 1 to 4 map to slots 0 to 3, and the slot's pointer may be null, so callers have to
    // test the result.
    return self.flows.targets[static_cast<size_t>(subject - 1)];
  }
  return &self;
}

StatusValue CharStatusOf(FlowRuntime& rt, Character& c, int32_t status, long long varIndex) {
  const CharacterStatus& s = c.flows.status;
  switch (status) {
    case flow::kStatusCharaVar: return {true, rt.Variable(c, flow::kScopeChara, varIndex)};
    case flow::kStatusHp: return {true, c.hp};
    case flow::kStatusSp: return {true, c.sp};
    case flow::kStatusMaxHp: return {true, c.maxHp};
    case flow::kStatusMaxSp: return {true, c.maxSp};
    case flow::kStatusCharaId: return {true, s.charaId};
    case flow::kStatusZ: return {true, s.z};
    case flow::kStatusMark: return {true, s.mark};
    // For a character that is not a hero, v is filled in but ok is false, so ok must be tested
    // first.
    case flow::kStatusSight: return {c.isHero, s.sight};
    case flow::kStatusTacklePower: return {true, s.tacklePower};
    case flow::kStatusTackleImpact: return {true, s.tackleImpact};
    case flow::kStatusDefence: return {true, s.defence};
    case flow::kStatusImpactResist: return {true, c.impactResistance};
    case flow::kStatusStopEase: return {true, s.stopEase};
    case flow::kStatusScore: return {true, s.score};
    default: return {};
  }
}

int64_t ScrollSpeedTenths(const GameWorld& w, int axis) {
  const ScrollAxis& a = axis == 0 ? w.scrollX : w.scrollY;
  if (!a.autoScroll) return std::llround(a.speedTenths);
  // The automatic speed counts per sub-step, the status per frame: 0.5 dots at 4 sub-steps gives
  // 0.5 * 10 * 4 = 20 tenths. The other branch already holds tenths.
  return std::llround(a.speed * 10.0 * w.speed.subStepsReal);
}

StatusValue SystemStatusOf(const GameWorld& w, int32_t status, bool leftSide) {
  switch (status) {
    case flow::kSystemTime: return {true, w.counters.timeLeft};
    case flow::kSystemScrollX: return {true, ScrollSpeedTenths(w, 0)};
    case flow::kSystemScrollY: return {true, ScrollSpeedTenths(w, 1)};
    case flow::kSystemScore: return {true, w.score};
    case flow::kSystemLives:
      // The left side of a comparison gets a value that is not ok, which keeps it apart from a
      // real count of 0.
      if (w.livesInfinite || w.lives >= kUnlimitedLives) return leftSide ? StatusValue{} : StatusValue{true, 0};
      return {true, w.lives};
    default: return {};
  }
}

StatusValue SubjectStatus(FlowRuntime& rt, Character& self, int32_t subject, int32_t status, long long varIndex,
                          bool leftSide) {
  if (subject == flow::kSubjectSystem) return SystemStatusOf(rt.world(), status, leftSide);
  Character* c = SubjectCharacter(self, subject);
  if (c == nullptr) return {};
  return CharStatusOf(rt, *c, status, varIndex);
}

flow::StatusRange CharStatusRange(const Character& c, int32_t status) {
  if (status < 0 || status >= flow::kCharStatusCount) return {0, 0};
  // A copy of the table's entry, so putting in this character's maxima leaves the shared table as
  // it was.
  flow::StatusRange r = flow::kCharStatusRanges[status];
  if (status == flow::kStatusHp) r.max = c.maxHp;
  if (status == flow::kStatusSp) r.max = c.maxSp;
  return r;
}

// HP and SP fall through to the default and are dropped here. Several definition fields are
// narrower than v, so the value has to fit them as well.
void WriteCharStatus(FlowRuntime& rt, Character& c, int32_t status, long long varIndex, int32_t v) {
  CharacterStatus& s = c.flows.status;
  defs::CharaData& d = c.def;
  switch (status) {
    case flow::kStatusCharaVar: rt.Variable(c, flow::kScopeChara, varIndex) = v; break;
    // Only the maximum changes, not the current HP; CharStatusRange uses the new maximum from its
    // next call on.
    case flow::kStatusMaxHp: c.maxHp = d.maxHp = v; break;
    case flow::kStatusMaxSp: c.maxSp = d.maxSp = v; break;
    case flow::kStatusCharaId: s.charaId = v; d.charaId = static_cast<int8_t>(v); break;
    case flow::kStatusZ: s.z = v; d.z = static_cast<int8_t>(v); break;
    case flow::kStatusMark: s.mark = v; d.mark = static_cast<int16_t>(v); break;
    case flow::kStatusSight:
      // The stage's limited view is built from the definition's sight.
      s.sight = v;
      d.sight = static_cast<int8_t>(v);
      break;
    case flow::kStatusTacklePower: s.tacklePower = d.tacklePower = v; break;
    case flow::kStatusTackleImpact: s.tackleImpact = v; d.tackleImpact = static_cast<int8_t>(v); break;
    case flow::kStatusDefence: s.defence = d.defence = v; break;
    case flow::kStatusImpactResist: c.impactResistance = d.impactResist = static_cast<int8_t>(v); break;
    case flow::kStatusStopEase:
      s.stopEase = v;
      d.stopEase = static_cast<int16_t>(v);
      // The friction is derived from this status, so without this the character would keep
      // stopping at the old rate.
      c.friction = rt.world().speed.FrictionOf(v);
      break;
    case flow::kStatusScore: s.score = d.score = v; break;
    default: break;
  }
}

void WriteSystemStatus(GameWorld& w, int32_t status, int32_t v) {
  switch (status) {
    case flow::kSystemTime: w.counters.timeLeft = v; break;
    // Hands the axis its present autoScroll flag back, so only the speed is new. The sub-step
    // count goes along because v is given per frame.
    case flow::kSystemScrollX: w.scrollX.SetAutoScroll(w.scrollX.autoScroll, v, w.speed.subStepsReal); break;
    case flow::kSystemScrollY: w.scrollY.SetAutoScroll(w.scrollY.autoScroll, v, w.speed.subStepsReal); break;
    case flow::kSystemScore: w.score = v; break;
    case flow::kSystemLives:
      // The same test as in SystemStatusOf, so lives that read as infinite are also left alone on
      // writing.
      if (!(w.livesInfinite || w.lives >= kUnlimitedLives)) w.lives = v;
      break;
    default: break;
  }
}

flow::StatusRange SubjectRange(Character& self, int32_t subject, int32_t status) {
  if (subject == flow::kSubjectSystem) {
    if (status < 0 || status >= flow::kSystemStatusCount) return {0, 0};
    return flow::kSystemStatusRanges[status];
  }
  Character* c = SubjectCharacter(self, subject);
  // An empty target slot has no range and gives 0 to 0.
  return c ? CharStatusRange(*c, status) : flow::StatusRange{0, 0};
}

}  // namespace play
