/*
 * Maps the evaluator's objects and members onto the running stage. A character access first
 * resolves the object to a Character, then mostly goes through the status code, with the member's
 * enum number serving as the status number. Reading sight and writing HP or SP go to the
 * character's fields directly.
 */
#include "play/code/stage_code_objects.h"

#include <algorithm>

#include "flow/flow_enums.h"
#include "platform/random.h"
#include "play/flow/flow_runtime.h"
#include "play/flow/status_values.h"
#include "play/world.h"

namespace play {

Character* StageCodeObjects::CharacterOf(CodeObject object) {
  switch (object) {
    case CodeObject::kMy: return &runner_;
    case CodeObject::kTarget1:
    case CodeObject::kTarget2:
    case CodeObject::kTarget3:
    case CodeObject::kTarget4:
      // Relies on the four target enumerators being consecutive: kTarget3 is 3 and kTarget1 is 1,
      // so slot 2 is read.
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

// The members are numbered as the statuses that the status commands change,
// so code and commands read and write them through the same code.
static_assert(static_cast<int>(CodeCharaMember::kScore) == flow::kStatusScore);
// Enum values are cast to status numbers below, so a member inserted before a checked one on one
// side alone stops the build here.
static_assert(static_cast<int>(CodeCharaMember::kStopEase) == flow::kStatusStopEase);
static_assert(static_cast<int>(CodeGameMember::kLives) == flow::kSystemLives);
static_assert(static_cast<int>(CodeGameMember::kScrollY) == flow::kSystemScrollY);

int32_t StageCodeObjects::ReadChara(CodeObject object, CodeCharaMember member, int32_t variable) {
  // Dereferenced without a check: the caller must have had true from Present for this object.
  Character& c = *CharacterOf(object);
  // Code reads the sight of any character; the status commands only a hero's.
  if (member == CodeCharaMember::kSight) return c.flows.status.sight;
  return static_cast<int32_t>(CharStatusOf(runtime_, c, static_cast<int32_t>(member), variable).v);
}

void StageCodeObjects::WriteChara(CodeObject object, CodeCharaMember member, int32_t variable, int32_t v) {
  Character& c = *CharacterOf(object);
  switch (member) {
    case CodeCharaMember::kHp:
      c.hp = v;
      // Bringing another character below 1 HP counts as a command kill; the runner's own HP does
      // not.
      if (&c != &runner_ && v < 1) ++runtime_.world().counters.commandKills;
      return;
    case CodeCharaMember::kSp: c.sp = v; return;
    default: break;
  }
  WriteCharStatus(runtime_, c, static_cast<int32_t>(member), variable, v);
  // A lower maximum pulls the current value down: 80 HP under a new maximum of 50 becomes 50,
  // while 0 HP is lifted to 1. std::clamp needs v to be at least 1.
  if (member == CodeCharaMember::kMaxHp) c.hp = std::clamp(c.hp, 1, v);
  if (member == CodeCharaMember::kMaxSp) c.sp = std::clamp(c.sp, 1, v);
}

int32_t StageCodeObjects::ReadGame(CodeGameMember member) {
  return static_cast<int32_t>(SystemStatusOf(runtime_.world(), static_cast<int32_t>(member), false).v);
}

void StageCodeObjects::WriteGame(CodeGameMember member, int32_t v) {
  WriteSystemStatus(runtime_.world(), static_cast<int32_t>(member), v);
}

int32_t StageCodeObjects::NextRandom() { return platform::NextRandom(); }

}  // namespace play
