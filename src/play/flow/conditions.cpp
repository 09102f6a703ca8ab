// The condition kinds of flows: variables, statuses of a character or of the
// game, states, and distances.

#include <algorithm>
#include <cmath>

#include "flow/flow_enums.h"
#include "platform/random.h"
#include "play/flow/flow_runtime.h"
#include "play/flow/status_values.h"
#include "play/world.h"

namespace play {
namespace {

// Fetches the right side from its source, then the left side, and compares them. A side that
// cannot be read makes the condition false whatever the comparison, so "not equal" fails as well.
bool StatusCondition(FlowRuntime& rt, Character& self, const flow::cCond& k) {
  StatusValue right;
  switch (k.rightSource) {
    case flow::kSourceConstant: right = {true, k.value}; break;
    case flow::kSourceRandom: {
      // The two bounds may be stored in either order. The number is drawn anew at each evaluation,
      // so the same condition can change its answer from one check to the next.
      const int lo = std::min(k.randomMin, k.randomMax);
      const int hi = std::max(k.randomMin, k.randomMax);
      right = {true, platform::RandomBetween(lo, hi)};
      break;
    }
    case flow::kSourceStatus:
      right = SubjectStatus(rt, self, k.rightSubject, k.rightStatus, k.rightIndex, false);
      break;
    case flow::kSourceVariable: right = {true, rt.Variable(self, k.rightScope, k.rightIndex)}; break;
    default: return false;
  }
  if (!right.ok) return false;

  StatusValue left;
  if (k.leftKind == 1) {
    left = {true, rt.Variable(self, k.leftScope, k.index)};
    // Fits the right side to what the left is compared within: 2000000 becomes 999999, so a
    // variable holding 999999 counts as equal to it.
    if (k.clampRight != 0) right.v = std::clamp<int64_t>(right.v, -999999, 999999);
  } else if (k.leftKind == 0) {
    left = SubjectStatus(rt, self, k.leftSubject, k.leftStatus, k.index, true);
    if (!left.ok) return false;
    if (k.clampRight != 0) {
      const flow::StatusRange range = SubjectRange(self, k.leftSubject, k.leftStatus);
      // std::clamp needs ordered bounds; a range with max below min turns the right side into min.
      right.v = std::clamp<int64_t>(right.v, range.min, std::max(range.min, range.max));
    }
  } else {
    return false;
  }
  if (!left.ok) return false;
  return flow::CompareValues(k.compare, left.v, right.v);
}

// Compares a mode or switch with `k.index`, which holds the expected value here and not a
// position. A missing character or an unlisted status gives false for every comparison.
bool Status2Condition(FlowRuntime& rt, Character& self, const flow::cCond& k) {
  int64_t left = 0;
  if (k.leftSubject == flow::kSubjectSystem) {
    if (k.leftStatus == 0) {
      left = rt.world().scrollX.autoScroll;
    } else if (k.leftStatus == 1) {
      left = rt.world().scrollY.autoScroll;
    } else {
      return false;
    }
  } else {
    Character* c = SubjectCharacter(self, k.leftSubject);
    if (c == nullptr) return false;
    switch (k.leftStatus) {
      case flow::kStatus2Transparent: left = c->flows.status.transparent; break;
      case flow::kStatus2FacingFixed: left = c->flows.status.facingFixed; break;
      // This reads the movement type, not the `flying` flag that StandsOnBlock uses.
      case flow::kStatus2Flying: left = c->movementType; break;
      case flow::kStatus2Invincible: left = c->flows.status.invincibility; break;
      case flow::kStatus2Scale: left = c->scale; break;
      case flow::kStatus2ScrollSync: left = c->carriedByScroll; break;
      default: return false;  // "消滅" is no condition on a character
    }
  }
  return flow::CompareValues(k.compare, left, k.index);
}

// Riding counts as standing even without a floor block; a flying or falling character never
// stands, even if a floor block is still recorded.
bool StandsOnBlock(const Character& c) { return !c.flying && !c.falling && (c.riding || c.floorBlock >= 0); }

bool Status3Condition(FlowRuntime& rt, Character& self, const flow::cCond& k) {
  Character* c = SubjectCharacter(self, k.leftSubject);
  bool state = false;
  if (k.leftStatus == flow::kStateExists) {
    // Existence is the one state that accepts an empty subject, so "does not exist" is true for an
    // empty target slot. The character itself exists even when dead.
    state = c == &self || (c != nullptr && !c->dead);
  } else {
    // For the other states a missing character gives false before the comparison is looked at, so
    // the negated form fails too.
    if (c == nullptr) return false;
    switch (k.leftStatus) {
      case flow::kStateFacingLeft: state = c->facing == 0; break;
      case flow::kStateFacingRight: state = c->facing == 1; break;
      case flow::kStateOnBlock: state = StandsOnBlock(*c); break;
      // The hero's visibility is worked out now, while other characters use the flag stored in
      // their status.
      case flow::kStateOnScreen: state = c->isHero ? rt.OnScreen(*c) : c->flows.status.inView; break;
      default: return false;
    }
  }
  if (k.compare == 0) return state;
  if (k.compare == 1) return !state;
  return false;
}

// Whether two boxes share a dot (edges included).
bool Touch(const Rect& a, const Rect& b) {
  return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// Measures from the commanding character to hero 1 or one of its targets. The circle compares
// centres; the other modes stretch the character's own box and test whether it touches the
// subject's.
bool DistanceCondition(FlowRuntime& rt, Character& self, const flow::cCond& k) {
  Character* subject = nullptr;
  if (k.leftSubject == 0) {
    subject = rt.world().Hero1();
  } else if (k.leftSubject >= 1 && k.leftSubject <= 4) {
    subject = self.flows.targets[static_cast<size_t>(k.leftSubject - 1)];
  }
  // No subject means false for "within" and "not within" alike.
  if (subject == nullptr) return false;
  self.RefreshBox();
  // Under the setting, or while an old replay plays, the subject keeps the box from its last
  // refresh, which may lag behind its position. Refreshing it there would change the outcome.
  if (rt.world().Setting(55) == 0 && !rt.resources().oldReplayPlayback) subject->RefreshBox();

  // The distance is in units of 16 dots plus single dots: 3 and 8 give 56.
  const double d = static_cast<double>(k.value) * 16 + k.rightIndex;
  bool within = false;
  if (k.distanceMode == flow::kDistanceCircle) {
    const double dx = subject->CentreX() - self.CentreX();
    const double dy = subject->CentreY() - self.CentreY();
    within = std::sqrt(dx * dx + dy * dy) <= d;
  } else {
    Rect area = self.Box();
    const bool right = self.facing == 1;
    switch (k.distanceMode) {
      case flow::kDistanceHorizontal: area.left -= d; area.right += d; break;
      // Only the edge on the facing side moves: facing right with a distance of 56, a right edge
      // at 100 goes to 156. The character's own box stays in the area, so a subject overlapping it
      // counts as ahead and as behind.
      case flow::kDistanceAhead: (right ? area.right : area.left) += right ? d : -d; break;
      case flow::kDistanceBehind: (right ? area.left : area.right) += right ? -d : d; break;
      case flow::kDistanceVertical: area.top -= d; area.bottom += d; break;
      // Facing also picks the vertical side: facing 1 stretches downward, otherwise upward.
      case flow::kDistanceAheadY: (right ? area.bottom : area.top) += right ? d : -d; break;
      case flow::kDistanceBehindY: (right ? area.top : area.bottom) += right ? -d : d; break;
      default: return false;
    }
    within = Touch(area, subject->Box());
  }
  if (k.compare == 0) return within;
  if (k.compare == 1) return !within;
  return false;
}

}  // namespace

bool FlowRuntime::OneCondition(Character& chara, const flow::cCond& k) {
  switch (k.kind) {
    case flow::kCondCommonVar:
    case flow::kCondStageVar:
    case flow::kCondCharaVar: {
      // The scope is the kind's offset from the first variable kind, so the three kinds must stay
      // consecutive and in the order of the scope numbers.
      const int scope = k.kind - flow::kCondCommonVar;
      return flow::CompareValues(k.compare, Variable(chara, scope, k.index), k.value);
    }
    case flow::kCondStatus: return StatusCondition(*this, chara, k);
    case flow::kCondStatus2: return Status2Condition(*this, chara, k);
    case flow::kCondStatus3: return Status3Condition(*this, chara, k);
    case flow::kCondDistance: return DistanceCondition(*this, chara, k);
    default: return false;
  }
}

}  // namespace play
