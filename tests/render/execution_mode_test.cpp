// The execution modes of the effects: start to end, end to start, there and
// back, each with and without repeating; the frames at which a run turns and
// ends are the same for screen and character effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/chara_effect.h"
#include "render/effect_run.h"
#include "render/screen_effect.h"

namespace {

using render::EffectRun;

// What 30 advances of a run over one tenth (6 frames a leg) from 0 to 60
// show: the frames (counted from 1) at which the direction turned, the
// frame it ended on (0: it did not), and the value after the first advance.
struct Seen {
  std::vector<int> turns;
  int end = 0;
  double first = 0;
};

Seen Advance30(EffectRun run) {
  Seen seen;
  bool backward = run.backward;
  for (int frame = 1; frame <= 30 && seen.end == 0; ++frame) {
    if (render::AdvanceEffect(run)) seen.end = frame;
    if (frame == 1) seen.first = run.current;
    if (run.backward != backward) seen.turns.push_back(frame), backward = run.backward;
  }
  return seen;
}

struct ModeCase {
  const char* name;
  int32_t mode, repeat;
  double startValue;  // `current` before the first advance
  std::vector<int> turns;
  int end;
  double first;
};

const ModeCase kModes[] = {
    {"normal", render::kRunForward, 0, 0, {}, 7, 10},
    {"normal, repeating", render::kRunForward, 1, 0, {}, 0, 10},
    {"reversed", render::kRunReversed, 0, 60, {}, 7, 50},
    {"reversed, repeating", render::kRunReversed, 1, 60, {}, 0, 50},
    {"there and back", render::kRunThereAndBack, 0, 0, {7}, 14, 10},
    {"there and back, repeating", render::kRunThereAndBack, 1, 0, {7, 14, 21, 28}, 0, 10},
    {"unknown mode acts as normal", 7, 0, 0, {}, 7, 10},
};

TEST(ExecutionModes, TurnsAndEndsAtTheFramesOfEachMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    EffectRun run;
    run.repeat = c.repeat;
    render::StartValueRun(run, 0, 60, 1);
    render::SetExecutionMode(run, c.mode);
    EXPECT_DOUBLE_EQ(run.current, c.startValue);
    const Seen seen = Advance30(run);
    EXPECT_EQ(seen.turns, c.turns);
    EXPECT_EQ(seen.end, c.end);
    EXPECT_DOUBLE_EQ(seen.first, c.first);
  }
}

TEST(ExecutionModes, ScreenAndCharacterEffectsShareThem) {
  const int32_t params[5] = {1, 0, 60, 4, 8};
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    EffectRun screen, chara;
    render::PrepareScreenEffect(screen, render::kScreenZoom, params, c.repeat, c.mode);
    render::StartCharaEffect(chara, render::kCharaZoom, params, c.repeat, c.mode);
    for (const EffectRun* run : {&screen, &chara}) {
      EXPECT_DOUBLE_EQ(run->current, c.startValue);
      const Seen seen = Advance30(*run);
      EXPECT_EQ(seen.turns, c.turns);
      EXPECT_EQ(seen.end, c.end);
    }
  }
}

TEST(ExecutionModes, AReversedMoveGoesFromItsEndPositionToItsStart) {
  // Timed kinds have no value of their own; the move's position follows the
  // direction of the leg.
  const int32_t params[5] = {1, 0, 0, 60, 30};
  EffectRun run;
  render::PrepareScreenEffect(run, render::kScreenMove, params, 0, render::kRunReversed);
  EXPECT_DOUBLE_EQ(render::Progress(run), 1.0);
  for (int frame = 0; frame < 6; ++frame) ASSERT_FALSE(render::AdvanceEffect(run));
  EXPECT_DOUBLE_EQ(render::Progress(run), 0.0);
  EXPECT_TRUE(render::AdvanceEffect(run));
}

TEST(CharaEffects, TimedKindsBlinkEveryIntervalAndEndAfterTheirTime) {
  struct Row {
    int kind;
    int32_t interval;
  };
  for (const Row& row : {Row{render::kCharaBlink, 3}, Row{render::kCharaTranslucent, 3}}) {
    SCOPED_TRACE(row.kind);
    const int32_t params[5] = {1, row.interval, 0, 0, 0};
    EffectRun run;
    render::StartCharaEffect(run, row.kind, params, 0, render::kRunForward);
    std::string shown;
    bool ended = false;
    for (int frame = 1; frame <= 10 && !ended; ++frame) {
      ended = render::StepCharaEffect(run);
      shown += run.toggle ? '-' : '#';
    }
    // Hidden after frames 3..5, shown again from 6; ended on the 7th.
    EXPECT_EQ(shown, "##---##");
    EXPECT_TRUE(ended);
    EXPECT_EQ(run.kind, 0);
  }
}

TEST(CharaEffects, UnknownKindsStartNothing) {
  const int32_t params[5] = {10, 0, 32, 4, 2};
  for (int kind : {0, -1, 17, 1000}) {
    SCOPED_TRACE(kind);
    EffectRun run;
    run.kind = render::kCharaBurst;
    render::StartCharaEffect(run, kind, params, 1, 0);
    EXPECT_EQ(run.kind, 0);
    EXPECT_FALSE(render::StepCharaEffect(run));
  }
}

}  // namespace
