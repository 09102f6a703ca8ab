// "ステータスの操作" and "ステータスの操作2": one value of a character, of the
// game or of a variable changed by an operator, and the switches of a
// character and of the auto-scroll.

#include "play/commands/status_commands.h"

#include <algorithm>
#include <optional>

#include "flow/flow_enums.h"
#include "platform/random.h"
#include "play/commands/command_param.h"
#include "play/commands/removal.h"
#include "play/commands/value_op.h"
#include "play/flow/flow_runtime.h"
#include "play/flow/status_values.h"
#include "play/status/hit_points.h"
#include "play/world.h"

namespace play {
namespace {

// Limits for common and stage variables. A character's variable is changed as a status and takes
// its limits from CharStatusRange.
constexpr flow::StatusRange kVariableRange{-999999, 999999};

// Parameter positions of "ステータスの操作".
enum ChangeParam : size_t {
  kTargetKind = 0,      // 0 a status, 1 a variable
  kVarScope = 1,
  kVarIndex = 2,        // also the character variable of a status target
  kSubject = 3,
  kStatus = 4,
  kOp = 5,
  kSource = 6,
  kConstant = 7,
  kRandomA = 8,
  kRandomB = 9,
  kOperandScope = 10,
  kOperandIndex = 11,
  kOperandSubject = 12,
  kOperandStatus = 13,
  // Non-zero makes the operand a percentage of the target's present value. For HP and SP this
  // happens before the gauge mode, so the two can combine.
  kPercentOfTarget = 14,
  kGaugeMode = 15,      // HP and SP: 0 plain, 1 % of the maximum, 2 % of the current value
  kShowGauge = 16,
  // Read for HP and SP alone; changes to other statuses ignore it.
  kSpareInvincible = 17,
};

enum GaugeMode : int32_t { kGaugePlain = 0, kGaugeOfMaximum = 1, kGaugeOfCurrent = 2 };

// The operand; nothing when it reads a status its subject does not have.
std::optional<int64_t> Operand(FlowRuntime& rt, Character& self, const CmdState& cmd) {
  // Subjects and variables are looked up from `self`, the character running the command, even when
  // the target is someone else.
  switch (CmdParam(cmd, kSource)) {
    case flow::kSourceConstant: return CmdParam(cmd, kConstant);
    case flow::kSourceRandom: {
      // The bounds may be given in either order: 10 and 3 roll between 3 and 10.
      const int32_t a = CmdParam(cmd, kRandomA), b = CmdParam(cmd, kRandomB);
      return platform::RandomBetween(std::min(a, b), std::max(a, b));
    }
    case flow::kSourceStatus: {
      const StatusValue v = SubjectStatus(rt, self, CmdParam(cmd, kOperandSubject), CmdParam(cmd, kOperandStatus),
                                          CmdParam(cmd, kOperandIndex), false);
      // An empty result makes the caller leave the target as it is, which differs from an operand
      // of 0: that one still goes through the operator.
      if (!v.ok) return std::nullopt;
      return v.v;
    }
    case flow::kSourceVariable: return rt.Variable(self, CmdParam(cmd, kOperandScope), CmdParam(cmd, kOperandIndex));
    default: return std::nullopt;
  }
}

// The operand, read after the target has been found, and taken as a
// percentage of the target's value when the command asks so.
std::optional<int64_t> OperandFor(FlowRuntime& rt, Character& self, const CmdState& cmd, int64_t current) {
  std::optional<int64_t> operand = Operand(rt, self, cmd);
  // An operand of 50 against a current value of 200 becomes 100 here, and the operator then works
  // with 100.
  if (operand && CmdParam(cmd, kPercentOfTarget) != 0) operand = PercentOf(*operand, current);
  return operand;
}

// Limits a 64-bit result to the 32-bit range, so a huge value ends at the nearest bound instead of
// wrapping.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Works out the new HP or SP first and then passes on just the difference, because ChangeHp and
// ChangeSp take a change and not a value. With HP 80, a maximum of 200, a constant of 25 and
// kGaugeOfMaximum, the operand becomes 50; an adding operator gives 130, so the change is 50.
void ChangePoints(FlowRuntime& rt, Character& self, Character& c, const CmdState& cmd, int32_t status) {
  // Tested before the operand is read, so a spared target uses up no random roll.
  if (CmdParam(cmd, kSpareInvincible) != 0 && c.flows.status.invincibility != 0) return;
  const bool hp = status == flow::kStatusHp;
  const int64_t current = hp ? c.hp : c.sp;
  const int64_t maximum = hp ? c.maxHp : c.maxSp;
  std::optional<int64_t> operand = OperandFor(rt, self, cmd, current);
  if (!operand) return;
  // Turns the operand, until now a percentage, into points of the maximum or of the current value.
  // Any other mode leaves it as plain points.
  switch (CmdParam(cmd, kGaugeMode)) {
    case kGaugeOfMaximum: operand = PercentOf(maximum, *operand); break;
    case kGaugeOfCurrent: operand = PercentOf(current, *operand); break;
    default: break;
  }
  const int64_t changed = ApplyOp(CmdParam(cmd, kOp), current, *operand, CharStatusRange(c, status));
  const int32_t delta = Narrow(changed - current);
  // A result equal to the old value, for instance one already at its limit, ends here, so no gauge
  // is asked for either.
  if (delta == 0) return;
  const bool showGauge = CmdParam(cmd, kShowGauge) != 0;
  if (hp) {
    ChangeHp(c, delta, true, showGauge);
  } else {
    ChangeSp(c, delta, showGauge);
  }
}

// Reads the status, applies the operator and writes the result back. HP and SP branch off first
// because they also have the gauge options and the invincibility test.
void ChangeCharStatus(FlowRuntime& rt, Character& self, Character& c, const CmdState& cmd) {
  const int32_t status = CmdParam(cmd, kStatus);
  if (status == flow::kStatusHp || status == flow::kStatusSp) {
    ChangePoints(rt, self, c, cmd, status);
    return;
  }
  const long long varIndex = CmdParam(cmd, kVarIndex);
  const StatusValue current = CharStatusOf(rt, c, status, varIndex);
  if (!current.ok) return;  // "視界範囲" of a character that is not a hero, or no such status
  const std::optional<int64_t> operand = OperandFor(rt, self, cmd, current.v);
  if (!operand) return;
  const int64_t changed = ApplyOp(CmdParam(cmd, kOp), current.v, *operand, CharStatusRange(c, status));
  WriteCharStatus(rt, c, status, varIndex, Narrow(changed));
}

void ChangeSystemStatus(FlowRuntime& rt, Character& self, const CmdState& cmd) {
  GameWorld& w = rt.world();
  const int32_t status = CmdParam(cmd, kStatus);
  // Also guards the index into kSystemStatusRanges below.
  if (status < 0 || status >= flow::kSystemStatusCount) return;
  // Unlimited lives, whether marked by the flag or by the count, are not changed by any operator.
  if (status == flow::kSystemLives && (w.livesInfinite || w.lives >= kUnlimitedLives)) return;
  const StatusValue current = SystemStatusOf(w, status, false);
  if (!current.ok) return;
  const std::optional<int64_t> operand = OperandFor(rt, self, cmd, current.v);
  if (!operand) return;
  WriteSystemStatus(w, status, Narrow(ApplyOp(CmdParam(cmd, kOp), current.v, *operand, flow::kSystemStatusRanges[status])));
}

void ChangeVariable(FlowRuntime& rt, Character& self, const CmdState& cmd) {
  const int32_t scope = CmdParam(cmd, kVarScope);
  // Other scopes are ignored here; a character's own variable is reached through a status target
  // with kVarIndex.
  if (scope != flow::kScopeCommon && scope != flow::kScopeStage) return;
  // A reference to the variable itself, so the assignment at the end stores the result. The
  // operand is read before that and may come from the same variable, in which case it sees the old
  // value.
  int32_t& variable = rt.Variable(self, scope, CmdParam(cmd, kVarIndex));
  const std::optional<int64_t> operand = OperandFor(rt, self, cmd, variable);
  if (!operand) return;
  variable = Narrow(ApplyOp(CmdParam(cmd, kOp), variable, *operand, kVariableRange));
}

}  // namespace

void RunChangeStatus(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  switch (CmdParam(cmd, kTargetKind)) {
    case 0: {
      const int32_t subject = CmdParam(cmd, kSubject);
      if (subject == flow::kSubjectSystem) {
        ChangeSystemStatus(runtime, chara, cmd);
        return;
      }
      // `chara` is passed on beside the target because the operand is still read from the
      // commanding character's point of view.
      Character* target = SubjectCharacter(chara, subject);
      if (target != nullptr) ChangeCharStatus(runtime, chara, *target, cmd);
      return;
    }
    case 1: ChangeVariable(runtime, chara, cmd); return;
    default: return;
  }
}

// Sets switches directly to the given value, with no operator or operand. For the system subject,
// status 0 is the horizontal scroll and 1 the vertical one; other numbers do nothing.
void RunChangeStatus2(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  GameWorld& w = runtime.world();
  const int32_t subject = CmdParam(cmd, 0);
  const int32_t status = CmdParam(cmd, 1);
  const int32_t value = CmdParam(cmd, 2);
  if (subject == flow::kSubjectSystem) {
    // The auto-scroll switches start or stop the axis at its chosen speed.
    ScrollAxis* axis = status == 0 ? &w.scrollX : status == 1 ? &w.scrollY : nullptr;
    if (axis != nullptr) axis->SetAutoScroll(value != 0, axis->speedTenths, w.speed.subStepsReal);
    return;
  }
  Character* c = SubjectCharacter(chara, subject);
  // The status must be within the count before it is used as an index into the range table.
  if (c == nullptr || status < 0 || status >= flow::kCharStatus2Count) return;
  const flow::StatusRange range = flow::kCharStatus2Ranges[status];
  const int32_t v = std::clamp(value, range.min, range.max);
  CharacterStatus& s = c->flows.status;
  switch (status) {
    // The value plays no part: the character is taken off even when it is 0.
    case flow::kStatus2Vanish: RemoveByCommand(w, *c, chara); break;
    // The running status and the character's own definition copy are set together so that they
    // agree.
    case flow::kStatus2Transparent: s.transparent = c->def.transparent = static_cast<int8_t>(v); break;
    case flow::kStatus2FacingFixed: s.facingFixed = v; break;
    case flow::kStatus2Flying:
      // The movement type is switched for heroes alone; for other characters the command has no
      // effect.
      if (c->isHero) c->SetMovementType(v);
      break;
    case flow::kStatus2Invincible: s.invincibility = v; break;
    case flow::kStatus2Scale: c->SetScale(static_cast<int8_t>(v)); break;
    // The flag that carries the character and the setting in its definition copy change together.
    case flow::kStatus2ScrollSync: c->carriedByScroll = v != 0; c->def.syncAutoScroll = static_cast<int8_t>(v); break;
    default: break;
  }
}

}  // namespace play
