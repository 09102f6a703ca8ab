// Every condition kind against a small stage: variables, statuses with
// their subjects and clamps, the second and third status lists, distances.

#include <gtest/gtest.h>

#include <functional>

#include "play/flow_fixture.h"

namespace play {
namespace {

using test::FlowWorld;

// Builds one condition at a time and asks the runtime whether it holds in a small scene with a
// hero and two other characters. Small builders fill the fields each condition kind reads, and the
// table pairs a condition with a setup step and the expected answer. Further tests cover lists of
// conditions, a flow's latched list and the question asked without a character. Several fields
// change their meaning with the kind, so a condition has to be built by the builder for its kind.
const std::vector<std::string> kFloor = {
    "..........",
    "..........",
    "..........",
    "..........",
    "##########",
};

// The characters are references into fw, and members are initialised in the order they are
// declared, so fw has to stay first. The hero stands 100 dots to the right of self, and other 200
// dots.
struct Scene {
  FlowWorld fw{kFloor};
  Character& hero = fw.Add(200, 96, true);
  Character& self = fw.Add(100, 96);
  Character& other = fw.Add(300, 96);
};

flow::cCond Cond(int8_t kind, int8_t compare) {
  flow::cCond c;
  c.kind = kind;
  c.compare = compare;
  return c;
}

// The setup runs on a fresh scene before the condition is asked. The condition is made by a
// function, so a row can fill in fields for which the builders have no parameter.
struct Row {
  const char* name;
  std::function<flow::cCond()> cond;
  std::function<void(Scene&)> setup;
  bool expected;
};

// The same shape serves the three variable scopes; the kind chooses the list, index the variable
// in it and value the number it is compared with.
flow::cCond Var(int8_t kind, int16_t index, int8_t compare, int32_t value) {
  flow::cCond c = Cond(kind, compare);
  c.index = index;
  c.value = value;
  return c;
}

// With clamp set, the right value is first limited to what the status can reach: 5000 seconds
// become 999 before the comparison. A subject that is not there or lacks the status makes the
// condition false whatever the comparison, as with sight for a character that is not a hero.
flow::cCond Status(int8_t subject, int8_t status, int8_t compare, int32_t value, int8_t clamp = 0) {
  flow::cCond c = Cond(flow::kCondStatus, compare);
  c.leftSubject = subject;
  c.leftStatus = status;
  c.value = value;
  c.clampRight = clamp;
  return c;
}

// This kind takes its right value from index, not from value as the first status list does. A
// value of 0 makes the condition false even when compared for equality.
flow::cCond Status2(int8_t subject, int8_t status, int8_t compare, int16_t value) {
  flow::cCond c = Cond(flow::kCondStatus2, compare);
  c.leftSubject = subject;
  c.leftStatus = status;
  c.index = value;
  return c;
}

// The comparison field serves as a negation here. Negation does not turn a missing subject into a
// yes, except for the question of existence: an empty target is truly not existing, but it is not
// \"not facing left\".
flow::cCond State(int8_t subject, int8_t state, int8_t negate) {
  flow::cCond c = Cond(flow::kCondStatus3, negate);
  c.leftSubject = subject;
  c.leftStatus = state;
  return c;
}

// The distance is hbl * 16 + dots, so 4 and 5 give 69, exactly the gap to the hero, while 4 and 4
// give 68 and fail. The limit itself counts as within. Subject 0 is the hero and 1 the first
// target slot, and the comparison field asks for outside instead of inside. For the circle,
// centres count: 6 * 16 + 4 = 100 still includes the hero, 96 does not.
flow::cCond Distance(int8_t subject, int8_t mode, int32_t hbl, int16_t dots, int8_t outside = 0) {
  flow::cCond c = Cond(flow::kCondDistance, outside);
  c.leftSubject = subject;
  c.distanceMode = mode;
  c.value = hbl;
  c.rightIndex = dots;
  return c;
}

void Nothing(Scene&) {}

TEST(Conditions, EveryKindWithItsSubjectsAndRules) {
  using namespace flow;
  // Some rows fix rules that are easy to break: -6 counts as a multiple of 3, any number is a
  // multiple of 0, and an unknown comparison is false. Infinite lives on the left fail even
  // against at least 0, yet on the right they read as 0. A scroll axis reports its chosen speed
  // whether it moves or stands.
  const std::vector<Row> rows = {
      {"common variable equal", [] { return Var(kCondCommonVar, 3, kCompareEqual, 4); },
       [](Scene& s) { s.fw.world.commonVariables[3] = 4; }, true},
      {"stage variable at least", [] { return Var(kCondStageVar, 2, kCompareAtLeast, 5); },
       [](Scene& s) { s.fw.world.stageVariables[2] = 4; }, false},
      {"character variable multiple of a negative value", [] { return Var(kCondCharaVar, 1, kCompareMultiple, 3); },
       [](Scene& s) { s.self.flows.charVars[1] = -6; }, true},
      {"multiple of 0 is true", [] { return Var(kCondCharaVar, 1, kCompareMultiple, 0); }, Nothing, true},
      {"not a multiple of 0 is false", [] { return Var(kCondCharaVar, 1, kCompareNotMultiple, 0); }, Nothing, false},
      {"unknown comparison", [] { return Var(kCondCommonVar, 0, 9, 0); }, Nothing, false},
      {"own HP", [] { return Status(kSubjectSelf, kStatusHp, kCompareAtLeast, 5); }, Nothing, true},
      {"empty target slot", [] { return Status(kSubjectTarget1, kStatusHp, kCompareAtLeast, 0); }, Nothing, false},
      {"target's HP", [] { return Status(2, kStatusHp, kCompareAtMost, 3); },
       [](Scene& s) {
         s.other.hp = 3;
         // Slots count from 0 and subjects from 1, so slot 1 is what subject 2 asks about.
         s.fw.runtime->SetTarget(s.self, 1, &s.other);
       },
       true},
      {"right value clamped to the maximum HP", [] { return Status(kSubjectSelf, kStatusHp, kCompareEqual, 999, 1); },
       Nothing, true},
      {"right value not clamped", [] { return Status(kSubjectSelf, kStatusHp, kCompareEqual, 999, 0); }, Nothing,
       false},
      {"sight of a character that is not a hero",
       [] { return Status(kSubjectSelf, kStatusSight, kCompareAtLeast, -5); }, Nothing, false},
      {"time left", [] { return Status(kSubjectSystem, kSystemTime, kCompareAbove, 100); },
       [](Scene& s) { s.fw.world.counters.timeLeft = 120; }, true},
      {"time clamped to 999", [] { return Status(kSubjectSystem, kSystemTime, kCompareEqual, 5000, 1); },
       [](Scene& s) { s.fw.world.counters.timeLeft = 999; }, true},
      {"infinite lives on the left", [] { return Status(kSubjectSystem, kSystemLives, kCompareAtLeast, 0); },
       [](Scene& s) { s.fw.world.livesInfinite = true; }, false},
      {"infinite lives on the right read 0",
       [] {
         flow::cCond c = Cond(kCondStatus, kCompareEqual);
         // A left kind of 1 compares a variable instead of a status; here it is stage variable 0,
         // still 0, against lives that read as 0.
         c.leftKind = 1;
         c.leftScope = kScopeStage;
         c.index = 0;
         c.rightSource = kSourceStatus;
         c.rightSubject = kSubjectSystem;
         c.rightStatus = kSystemLives;
         return c;
       },
       [](Scene& s) { s.fw.world.livesInfinite = true; }, true},
      {"random right value in reversed bounds",
       [] {
         flow::cCond c = Status(kSubjectSelf, kStatusHp, kCompareEqual, 0);
         c.rightSource = kSourceRandom;
         // With both bounds at 10 the random value can only be 10, so the row does not depend on
         // chance; it holds because the character's HP is 10.
         c.randomMin = 10;
         c.randomMax = 10;
         return c;
       },
       Nothing, true},
      {"variable against a variable",
       [] {
         flow::cCond c = Cond(kCondStatus, kCompareBelow);
         c.leftKind = 1;
         c.leftScope = kScopeCommon;
         c.index = 1;
         c.rightSource = kSourceVariable;
         c.rightScope = kScopeStage;
         c.rightIndex = 1;
         return c;
       },
       [](Scene& s) {
         s.fw.world.commonVariables[1] = 2;
         // Left is common variable 1 and right is stage variable 1, so 2 below 3 holds; mixing up
         // the scopes would compare other numbers and fail.
         s.fw.world.stageVariables[1] = 3;
       },
       true},
      {"a variable's right value clamped to six digits",
       [] {
         flow::cCond c = Status(kSubjectSelf, kStatusHp, kCompareEqual, 5000000, 1);
         // The builder filled in a status, and this switches the left side to common variable 2.
         // The limit then is that of a variable: 5000000 becomes 999999.
         c.leftKind = 1;
         c.leftScope = kScopeCommon;
         c.index = 2;
         return c;
       },
       [](Scene& s) { s.fw.world.commonVariables[2] = 999999; }, true},
      {"facing fixed", [] { return Status2(kSubjectSelf, kStatus2FacingFixed, kCompareEqual, 1); },
       [](Scene& s) { s.self.flows.status.facingFixed = 1; }, true},
      {"scale", [] { return Status2(kSubjectSelf, kStatus2Scale, kCompareEqual, 1); }, Nothing, true},
      {"status 0 is no condition", [] { return Status2(kSubjectSelf, kStatus2Vanish, kCompareEqual, 0); }, Nothing,
       false},
      {"horizontal auto-scroll of the system", [] { return Status2(kSubjectSystem, 0, kCompareEqual, 1); },
       [](Scene& s) { s.fw.world.scrollX.autoScroll = true; }, true},
      {"the chosen scroll speed of a standing axis",
       [] { return Status(kSubjectSystem, kSystemScrollX, kCompareEqual, 25); },
       [](Scene& s) { s.fw.world.scrollX.SetAutoScroll(false, 25, s.fw.world.speed.subStepsReal); }, true},
      {"the scroll speed of a moving axis",
       [] { return Status(kSubjectSystem, kSystemScrollY, kCompareEqual, -30); },
       [](Scene& s) { s.fw.world.scrollY.SetAutoScroll(true, -30, s.fw.world.speed.subStepsReal); }, true},
      {"facing right", [] { return State(kSubjectSelf, kStateFacingRight, 0); },
       [](Scene& s) { s.self.facing = 1; }, true},
      {"not facing left", [] { return State(kSubjectSelf, kStateFacingLeft, 1); },
       [](Scene& s) { s.self.facing = 1; }, true},
      {"on a block", [] { return State(kSubjectSelf, kStateOnBlock, 0); },
       [](Scene& s) { s.self.floorBlock = 5; }, true},
      {"in the air", [] { return State(kSubjectSelf, kStateOnBlock, 0); },
       [](Scene& s) { s.self.falling = true; }, false},
      {"an empty target does not exist", [] { return State(kSubjectTarget1, kStateExists, 1); }, Nothing, true},
      {"an empty target has no facing", [] { return State(kSubjectTarget1, kStateFacingLeft, 1); }, Nothing, false},
      {"a dead target does not exist", [] { return State(kSubjectTarget1, kStateExists, 0); },
       [](Scene& s) {
         s.other.dead = true;
         // The slot is filled, so the answer comes from the dead flag and not from an empty slot.
         s.fw.runtime->SetTarget(s.self, 0, &s.other);
       },
       false},
      {"hero on screen", [] { return State(kSubjectTarget1, kStateOnScreen, 0); },
       [](Scene& s) { s.fw.runtime->SetTarget(s.self, 0, &s.hero); }, true},
      // The hero's box starts 69 dots right of the character's right edge
      // (boxes 32 wide at 100 and 200), their centres 100 dots apart.
      {"hero within 4 hbl + 5 dots sideways", [] { return Distance(0, kDistanceHorizontal, 4, 5); }, Nothing, true},
      {"hero beyond 4 hbl + 4 dots sideways", [] { return Distance(0, kDistanceHorizontal, 4, 4); }, Nothing, false},
      {"hero ahead while facing right", [] { return Distance(0, kDistanceAhead, 5, 0); },
       [](Scene& s) { s.self.facing = 1; }, true},
      {"hero not ahead while facing left", [] { return Distance(0, kDistanceAhead, 5, 0); }, Nothing, false},
      {"hero behind while facing left", [] { return Distance(0, kDistanceBehind, 5, 0); }, Nothing, true},
      {"hero outside the circle", [] { return Distance(0, kDistanceCircle, 6, 0, 1); }, Nothing, true},
      {"hero inside the circle of 100 dots", [] { return Distance(0, kDistanceCircle, 6, 4); }, Nothing, true},
      {"distance to an empty target", [] { return Distance(1, kDistanceCircle, 100, 0, 1); }, Nothing, false},
      {"below, ahead on Y while facing right", [] { return Distance(0, kDistanceAheadY, 2, 0); },
       [](Scene& s) {
         s.self.facing = 1;
         s.hero.SetLeft(s.self.left);
         // The hero now stands straight below. Measured like the sideways gap, the distance is 60
         // - 31 = 29 dots, inside 2 * 16 = 32.
         s.hero.SetTop(s.self.top + 60);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new scene for each row keeps the variables, targets and facings set by one row from
    // reaching the next.
    Scene s;
    row.setup(s);
    // A list of one in the mode that needs all of its conditions gives exactly that condition's
    // own answer.
    EXPECT_EQ(s.fw.runtime->ConditionsHold(s.self, {row.cond()}, flow::kCondModeAll), row.expected);
  }
}

TEST(Conditions, ListModes) {
  Scene s;
  // Common variable 0 starts at 0, so the first condition holds and the second does not, without
  // any setup.
  const flow::cCond yes = Var(flow::kCondCommonVar, 0, flow::kCompareEqual, 0);
  const flow::cCond no = Var(flow::kCondCommonVar, 0, flow::kCompareEqual, 1);
  FlowRuntime& rt = *s.fw.runtime;
  // An empty list holds when all conditions are asked for and fails when any one is, so a flow
  // without conditions depends on its mode.
  EXPECT_TRUE(rt.ConditionsHold(s.self, {}, flow::kCondModeAll));
  EXPECT_FALSE(rt.ConditionsHold(s.self, {}, flow::kCondModeAny));
  EXPECT_FALSE(rt.ConditionsHold(s.self, {yes, no}, flow::kCondModeAll));
  EXPECT_TRUE(rt.ConditionsHold(s.self, {no, yes}, flow::kCondModeAny));
  // Mode 2 is neither of the two known modes and fails even though its one condition holds.
  EXPECT_FALSE(rt.ConditionsHold(s.self, {yes}, 2));
}

TEST(Conditions, ALatchedListHoldsOnceItHasHeld) {
  Scene s;
  flow::cFlow f = test::Flow({test::Cmd(flow::kCmdWait, 0)});
  f.conds = {Var(flow::kCondCommonVar, 0, flow::kCompareEqual, 1)};
  // Once the list has held, the flow no longer asks it again.
  f.condLatch = 1;
  s.fw.Install(s.self, {f});
  s.fw.world.commonVariables[0] = 1;
  s.fw.Frame(false);
  // The condition is false from here on, so a start in the second frame can come only from the
  // latch.
  s.fw.world.commonVariables[0] = 0;
  s.fw.Frame(false);
  EXPECT_TRUE(s.self.flows.states[0]->startedNow);
}

TEST(Conditions, BlockAppearanceIsAskedOfHeroOne) {
  Scene s;
  const flow::cCond heroRight = State(flow::kSubjectSelf, flow::kStateFacingRight, 0);
  // This call names no character, so the subject self is answered by hero 1, who does not face
  // right at first.
  EXPECT_FALSE(s.fw.runtime->Holds({heroRight}, flow::kCondModeAll));
  // Turning the hero alone changes the answer; the scene's own self is left as it was.
  s.hero.facing = 1;
  EXPECT_TRUE(s.fw.runtime->Holds({heroRight}, flow::kCondModeAll));
}

}  // namespace
}  // namespace play
