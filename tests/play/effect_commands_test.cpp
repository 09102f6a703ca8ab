// "キャラエフェクトの実行" and "画面エフェクトの実行": the entry of the project's
// effect lists they start, with its execution mode and repeat flag, and entry
// numbers outside the lists.

#include <gtest/gtest.h>

#include "data/databases.h"
#include "flow/flow_enums.h"
#include "play/command_fixture.h"
#include "render/chara_effect.h"
#include "render/screen_effect.h"

namespace play::test {
namespace {

// Starts character and screen effects through their commands and reads the resulting EffectRun,
// which lives in the character for one family and in the world for the other. EffectWorld supplies
// both lists, with entry 0 of kind 0, and the commands pick an entry by number, mode and repeat
// flag. A run of kind 0 means that nothing is running, which is how the tests recognise an ended
// or refused effect. One test also steps a run to its end to count its frames.
data::CharaEffectData CharaEffect(int32_t kind, std::array<int32_t, 5> params) {
  data::CharaEffectData e;
  e.kind = kind;
  e.params = params;
  return e;
}

data::ScrEffectData ScreenEffect(int32_t kind, std::array<int32_t, 5> params) {
  data::ScrEffectData e;
  e.kind = kind;
  e.params = params;
  return e;
}

struct EffectWorld : CommandWorld {
  data::ProjectDatabases databases;
  EffectWorld() {
    // Entry 2 of each list has a start and an end value that differ: the zoom goes from 32 to 64
    // and the mosaic from 1 to 60. This lets a test tell a forward start from a reversed one.
    databases.charaEffects = {CharaEffect(0, {}), CharaEffect(render::kCharaBlink, {10, 2, 0, 0, 0}),
                              CharaEffect(render::kCharaZoom, {1, 32, 64, 0, 0})};
    databases.scrEffects = {ScreenEffect(0, {}), ScreenEffect(render::kScreenShakeAcross, {10, 4, 4, 0, 0}),
                            ScreenEffect(render::kScreenMosaic, {2, 1, 60, 0, 0})};
    world.databases = &databases;
  }
};

TEST(EffectCommands, StartTheNamedEntryWithItsModeAndRepeat) {
  struct Row {
    const char* name;
    int type;
    int32_t number, mode, repeat;
    int16_t kind;
    double current;  // the value the first leg starts from
  };
  // Mode 0 starts from the first setting, mode 1 from the end setting and mode 2, there and back,
  // from the first again. For the zoom that is 32 for mode 0 and 64 for mode 1; the mosaic starts
  // at 1 for mode 2 and at 60 for mode 1.
  const Row rows[] = {
      {"character, normal", flow::kCmdCharaEffect, 2, 0, 0, render::kCharaZoom, 32},
      {"character, reversed, repeating", flow::kCmdCharaEffect, 2, 1, 1, render::kCharaZoom, 64},
      {"character, timed kind", flow::kCmdCharaEffect, 1, 2, 0, render::kCharaBlink, 0},
      {"screen, there and back", flow::kCmdScreenEffect, 2, 2, 1, render::kScreenMosaic, 1},
      {"screen, reversed", flow::kCmdScreenEffect, 2, 1, 0, render::kScreenMosaic, 60},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EffectWorld fw;
    Character& c = fw.Place(64, 64);
    fw.Run(c, Command(row.type, {{0, row.number}, {1, row.mode}, {2, row.repeat}}));
    // Taken by reference from the place the command writes to, the character or the world, so both
    // families share the checks below.
    const render::EffectRun& run = row.type == flow::kCmdCharaEffect ? c.effect : fw.world.screenEffect;
    EXPECT_EQ(run.kind, row.kind);
    EXPECT_EQ(run.mode, row.mode);
    EXPECT_EQ(run.repeat, row.repeat);
    EXPECT_DOUBLE_EQ(run.current, row.current);
    // The other family is left alone.
    const render::EffectRun& other = row.type == flow::kCmdCharaEffect ? fw.world.screenEffect : c.effect;
    EXPECT_EQ(other.kind, 0);
  }
}

TEST(EffectCommands, ThereAndBackWithoutRepeatRunsForwardBackwardThenEnds) {
  EffectWorld fw;
  Character& c = fw.Place(64, 64);
  // Zoom over one tenth: 6 frames a leg, ended on the 7th advance of a leg.
  fw.Run(c, Command(flow::kCmdCharaEffect, {{0, 2}, {1, 2}, {2, 0}}));
  int frames = 0;
  double highest = c.effect.current;
  // The limit of 100 keeps a run that never ends from hanging the test; the frame count below then
  // fails instead.
  while (!render::StepCharaEffect(c.effect) && frames < 100) {
    ++frames;
    highest = std::max(highest, c.effect.current);
    // The value reaches 64 on the 6th advance. The 7th ends the forward leg and sets up the
    // backward one, so 64 is seen twice; six more advances bring it back to 32 on the 13th.
    if (frames == 6) {
      EXPECT_DOUBLE_EQ(c.effect.current, 64);
    }
    if (frames == 7) {
      EXPECT_DOUBLE_EQ(c.effect.current, 64) << "the backward leg starts from the end setting";
    }
    if (frames == 13) {
      EXPECT_DOUBLE_EQ(c.effect.current, 32);
    }
  }
  // The loop does not count the advance that reports the end, hence the 1: two legs of 7 advances
  // make 14.
  EXPECT_EQ(frames + 1, 14);
  EXPECT_DOUBLE_EQ(highest, 64);
  EXPECT_EQ(c.effect.kind, 0);
}

TEST(EffectCommands, NumbersOutsideTheListsEndTheRunningEffect) {
  struct Row {
    const char* name;
    int type;
    int32_t number;
  };
  for (const Row& row : {Row{"character, past the end", flow::kCmdCharaEffect, 3},
                         Row{"character, negative", flow::kCmdCharaEffect, -1},
                         Row{"character, entry 0", flow::kCmdCharaEffect, 0},
                         Row{"screen, past the end", flow::kCmdScreenEffect, 99},
                         Row{"screen, negative", flow::kCmdScreenEffect, -5}}) {
    SCOPED_TRACE(row.name);
    EffectWorld fw;
    Character& c = fw.Place(64, 64);
    // A valid entry is started first; without a running effect, kind 0 afterwards would prove
    // nothing.
    fw.Run(c, Command(row.type, {{0, 1}}));
    // The reference stays good across the second command, which changes this run in place.
    render::EffectRun& run = row.type == flow::kCmdCharaEffect ? c.effect : fw.world.screenEffect;
    ASSERT_NE(run.kind, 0);
    fw.Run(c, Command(row.type, {{0, row.number}}));
    EXPECT_EQ(run.kind, 0);
  }
}

TEST(EffectCommands, AProjectWithoutEffectListsStartsNothing) {
  CommandWorld fw;
  data::ProjectDatabases empty;
  // A missing database and one with empty lists are separate paths: in the second, number 1 is
  // simply past the end.
  const data::ProjectDatabases* projects[] = {nullptr, &empty};
  for (const data::ProjectDatabases* databases : projects) {
    SCOPED_TRACE(databases ? "empty lists" : "no databases");
    fw.world.databases = databases;
    Character& c = fw.Place(64, 64);
    fw.Run(c, Command(flow::kCmdCharaEffect, {{0, 1}}));
    fw.Run(c, Command(flow::kCmdScreenEffect, {{0, 1}}));
    EXPECT_EQ(c.effect.kind, 0);
    EXPECT_EQ(fw.world.screenEffect.kind, 0);
  }
}

}  // namespace
}  // namespace play::test
