// Key sequences of flows, tested against the press and release lists of
// hero 1's input: each step of the sequence is looked for further back in
// time than the step after it.

#include <algorithm>
#include <array>

#include "flow/flow_enums.h"
#include "input/input_record.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// Where in a key's list of runs the moment looked at lies: the run and how
// many frames of it had passed then.
struct KeyCursor {
  const input::EventList* list = nullptr;
  int run = 0;
  // Run 0 is the newest. Within the recorded runs Back leaves an age from 1 to Frames(run), so a
  // moment on a border belongs to the older run.
  int64_t age = 0;

  // Gives 0 outside the list, so a cursor moved back past the record ends with an age of 0 or less
  // and matches neither a held nor a released key.
  int32_t Frames(int index) const {
    return list != nullptr && index >= 0 && index < list->count ? list->runs[static_cast<size_t>(index)].frames : 0;
  }
  bool Pressed() const { return list != nullptr && run < list->count && list->runs[static_cast<size_t>(run)].value != 0; }

  void Start() {
    run = 0;
    age = Frames(0);
  }
  // With runs of 5, 3 and 10 frames, Back(6) from the start makes the age -1, then run 1 with age
  // 2. Back(5) makes it 0, which steps on to run 1 with its full age 3.
  void Back(int64_t d) {
    age -= d;
    while (age < 0 && run < input::kEventLength - 1) {
      ++run;
      age += Frames(run);
    }
    if (age == 0 && run < input::kEventLength) {
      ++run;
      age = Frames(run);
    }
  }
  // Undoes Back: from run 1 with age 3 of 3, Forward(1) makes 4, which becomes run 0 with age 1.
  void Forward(int64_t d) {
    age += d;
    while (run > 0 && age > Frames(run)) {
      age -= Frames(run);
      --run;
    }
  }
};

using Cursors = std::array<KeyCursor, flow::kKeyCount>;

// Swaps left and right (and the diagonals) for a character facing left.
int RelativeKey(int key) {
  switch (key) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return key;
  }
}

// Tests one step at the cursors; on a match, `span` is how far back the step
// reaches.
bool StepMatches(const flow::cKeyCond& step, const Cursors& cursors, bool facingLeft, int64_t& span) {
  const bool mirrored = step.facingRelative == 1 && facingLeft;
  int matched = 0;
  int wanted = 0;
  int64_t smallest = INT64_MAX;
  int64_t largest = 0;
  int64_t lastAge = 0;
  const size_t keys = std::min<size_t>(step.keys.size(), flow::kKeyCount);
  for (size_t k = 0; k < keys; ++k) {
    const int8_t state = step.keys[k];
    if (state == flow::kKeyIgnored) continue;
    ++wanted;
    const int key = mirrored ? RelativeKey(static_cast<int>(k)) : static_cast<int>(k);
    const KeyCursor& cur = cursors[static_cast<size_t>(key)];
    const int64_t t = cur.age;
    bool match = false;
    if (state == flow::kKeyHeld) {
      match = cur.Pressed() && (step.anyDuration != 0 ? t > 0 : (step.minFrames <= t && t <= step.maxFrames));
    } else if (state == flow::kKeyReleased) {
      match = !cur.Pressed() && t > 0;
    }
    if (!match) continue;
    ++matched;
    smallest = std::min(smallest, t);
    largest = std::max(largest, t);
    lastAge = t;
  }
  bool ok = false;
  // With matching keys aged 4 and 7, kKeyModeAll reaches back 4, kKeyModeAny 7, and kKeyModeOne
  // fails as two match. A failed test may write span too, so use it only after a match.
  switch (step.mode) {
    case flow::kKeyModeAll:
      // A step that ignores every key has 0 matched and 0 wanted, so it passes with a span of 0.
      ok = matched == wanted;
      span = matched > 0 ? smallest : 0;
      break;
    case flow::kKeyModeAny:
      ok = matched >= 1;
      span = largest;
      break;
    case flow::kKeyModeOne:
      ok = matched == 1;
      span = lastAge;
      break;
    default: return false;
  }
  return ok;
}

void MoveAll(Cursors& cursors, int64_t d) {
  for (KeyCursor& c : cursors) d >= 0 ? c.Back(d) : c.Forward(-d);
}

// The steps must not be empty, as the last one is read at once; KeySequenceHolds returns earlier
// for an empty list.
bool SequenceHolds(const std::vector<flow::cKeyCond>& steps, const input::InputRecord& in, bool facingLeft,
                   int8_t keyGap, bool requireLaterStepGone, bool shortCut) {
  Cursors cursors;
  for (int k = 0; k < flow::kKeyCount; ++k) {
    cursors[static_cast<size_t>(k)].list = input::KeyEvents(in, k);
    cursors[static_cast<size_t>(k)].Start();
  }
  int64_t span = 0;
  if (!StepMatches(steps.back(), cursors, facingLeft, span)) return false;
  // A level sequence that held last time needs only its last step to go on matching.
  if (shortCut) return true;
  for (size_t j = steps.size() - 1; j-- > 0;) {
    MoveAll(cursors, span);
    const flow::cKeyCond& step = steps[j];
    if (StepMatches(step, cursors, facingLeft, span)) continue;
    bool found = false;
    int tried = 0;
    for (; tried < keyGap && !found; ++tried) {
      MoveAll(cursors, 1);
      found = StepMatches(step, cursors, facingLeft, span);
    }
    if (found) continue;
    // The last chance: one frame later than where the search began.
    MoveAll(cursors, -(tried + 1));
    // With keyGap 3 the search ended 3 frames back, so moving forward by 4 lands one frame after
    // its start. The later step can still match there, which requireLaterStepGone forbids.
    if (!StepMatches(step, cursors, facingLeft, span)) return false;
    // Kept apart from span, which must hold the reach of step j for the next pass.
    int64_t laterSpan = 0;
    if (requireLaterStepGone && StepMatches(steps[j + 1], cursors, facingLeft, laterSpan)) return false;
  }
  return true;
}

}  // namespace

// With keyLevel set the result is returned as it is. Otherwise only a change to true counts:
// false, true, true, false, true returns false, true, false, false, true.
bool FlowRuntime::KeySequenceHolds(Character& chara, FlowState& r) {
  const std::vector<flow::cKeyCond>& steps = r.def.keys;
  if (steps.empty()) return true;
  const input::InputRecord& in = world_.inputs[0];
  const bool level = r.def.keyLevel != 0;
  const bool result = SequenceHolds(steps, in, chara.facing == 0, r.def.keyGap, world_.Setting(39) == 0,
                                    level && r.keyNow);
  if (level) {
    r.keyNow = result;
    return result;
  }
  r.keyNow = false;
  if (!result) {
    r.keyWasTrue = false;
    return false;
  }
  if (r.keyWasTrue) {
    // The sequence still holds but does not count anew; the group is marked as running and ended
    // all the same.
    if (r.def.trigger == flow::kTriggerAlways && r.def.group > 0 && r.def.group < kFlowGroups) {
      chara.flows.groupRunning[static_cast<size_t>(r.def.group)] = true;
      chara.flows.groupEnded[static_cast<size_t>(r.def.group)] = true;
      chara.flows.groupEndedAny = true;
    }
    return false;
  }
  r.keyWasTrue = true;
  return true;
}

int32_t FlowRuntime::HeldDirectionKey(const Character& chara) const {
  const size_t slot = chara.isHero ? static_cast<size_t>(std::clamp(chara.flows.status.inputSlot, 0, 1)) : 0;
  const input::InputRecord& in = world_.inputs[slot];
  for (int key = 0; key < 10; ++key) {
    const input::EventList* list = input::KeyEvents(in, key);
    // The lowest held key wins. Key 9 gives 0, the same as key 0 or no held key.
    if (list != nullptr && list->count > 0 && list->runs[0].value != 0) return key == 9 ? 0 : key;
  }
  return 0;
}

// Looks only at the newest runs for the last step, without its durations or mode: one held key of
// those marked kKeyHeld is enough, and a step that marks none counts as held.
bool FlowRuntime::FlowKeyHeld(const Character& chara, const FlowState& r) const {
  if (r.def.keys.empty()) return true;
  const flow::cKeyCond& last = r.def.keys.back();
  const bool mirrored = last.facingRelative == 1 && chara.facing == 0;
  const input::InputRecord& in = world_.inputs[0];
  bool any = false;
  for (size_t k = 0; k < last.keys.size() && k < flow::kKeyCount; ++k) {
    if (last.keys[k] != flow::kKeyHeld) continue;
    any = true;
    const int key = mirrored ? RelativeKey(static_cast<int>(k)) : static_cast<int>(k);
    const input::EventList* list = input::KeyEvents(in, key);
    if (list != nullptr && list->count > 0 && list->runs[0].value != 0) return true;
  }
  return !any;
}

}  // namespace play
