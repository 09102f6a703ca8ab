// Effect animations: they play their effect's frames for their times and
// leave when the list ends, are drawn at their stage position less the
// camera (stretched when scaled), start at the contact of a hit, and the
// command "エフェクトの実行" places, sizes, clears and waits for them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/shell.h"
#include "data/anime_steps.h"
#include "data/databases.h"
#include "platform/close_request.h"
#include "play/command_fixture.h"
#include "play/effects/effect_animation.h"
#include "play/scene/effect_animation_view.h"
#include "play/status/hits.h"
#include "play/status_fixture.h"
#include "render/display.h"
#include "render/drawing.h"

namespace play {
namespace {

using test::Command;
using test::CommandWorld;

// Runs effect animations without a display, with a drawn target and through the effect command.
// Databases() builds the effect list and its steps, StartEffectAnimation adds an animation to the
// world, and stepping or drawing then moves it on and drops it at its end. Stage positions in the
// world carry kMargin on top of the visible stage dots, for the camera as well as for the effects,
// so the margin cancels out on the screen. The command tests go through EffectCommandWorld, whose
// holder records requested waits instead of holding anything.
constexpr double kMargin = kMapMargin * kBlockDots;

// The cell size goes into effectValue2 and effectValue3, and each pair is a cell number and its
// time in tenths of a second. At 60 frames a second, the pair {2, 2} shows cell 2 for 12 frames.
data::EffectData Effect(int32_t cellWidth, int32_t cellHeight, std::vector<std::pair<int32_t, int32_t>> frames) {
  data::EffectData e;
  e.effectValue2 = cellWidth;
  e.effectValue3 = cellHeight;
  for (const auto& [cell, time] : frames) {
    data::EffectFrame f;
    f.cell = cell;
    f.time = time;
    e.frames.push_back(f);
  }
  return e;
}

// Effect 0 stands for "none"; effect 1 shows cell 0 for 1/10 s, then cell 2
// for 2/10 s, from cells of 8 × 6 dots.
data::ProjectDatabases Databases() {
  data::ProjectDatabases db;
  db.effects = {Effect(4, 4, {{0, 1}}), Effect(8, 6, {{0, 1}, {2, 2}})};
  // The steps are derived from the effect list, so they are built after it is filled and must be
  // rebuilt if it changes.
  db.effectSteps = data::BuildEffectSteps(db.effects);
  return db;
}

// The cells shown on each of `frames` advanced frames (-1 once none runs).
std::vector<int32_t> CellsShown(GameWorld& world, int frames) {
  std::vector<int32_t> shown;
  for (int i = 0; i < frames; ++i) {
    // Reset on each frame, so a frame in which nothing is drawn leaves -1 instead of the cell of
    // the frame before. With several animations the last one drawn would win.
    int32_t cell = -1;
    StepEffectAnimations(world.effectAnimations, true, [&](const EffectAnimation&, int32_t c) { cell = c; });
    shown.push_back(cell);
  }
  return shown;
}

TEST(EffectAnimation, ShowsEachFrameForItsTimeAndLeavesWhenTheEffectEnds) {
  const data::ProjectDatabases db = Databases();
  GameWorld world;
  world.databases = &db;
  StartEffectAnimation(world, 1, 0, 0, 8, 6, false);
  // One tenth is 6 frames of cell 0 and two tenths are 12 frames of cell 2; the remaining 2 of the
  // 20 frames find no animation.
  std::vector<int32_t> expected(6, 0);
  expected.insert(expected.end(), 12, 2);
  expected.insert(expected.end(), 2, -1);
  EXPECT_EQ(CellsShown(world, 20), expected);
  EXPECT_TRUE(world.effectAnimations.empty());
  EXPECT_EQ(EffectFrames(db.effects[1]), 18);
}

TEST(EffectAnimation, StandsStillWhileTheFrameDoesNotAdvance) {
  const data::ProjectDatabases db = Databases();
  GameWorld world;
  world.databases = &db;
  StartEffectAnimation(world, 1, 0, 0, 8, 6, false);
  int drawn = 0;
  for (int i = 0; i < 30; ++i) {
    // With the advance flag false the draw callback is still called, so a standing animation stays
    // visible while its time does not run.
    StepEffectAnimations(world.effectAnimations, false, [&](const EffectAnimation&, int32_t) { ++drawn; });
  }
  EXPECT_EQ(drawn, 30);
  ASSERT_EQ(world.effectAnimations.size(), 1u);
  // The first 6 advanced frames show cell 0 and the 7th shows cell 2. Had the 30 standing frames
  // used up any time, the animation would have moved on earlier or already be gone.
  EXPECT_EQ(CellsShown(world, 7).back(), 2);  // then it moves on from its first frame
}

TEST(EffectAnimation, NothingStartsWithoutTheProjectsEffects) {
  GameWorld world;
  StartEffectAnimation(world, 1, 0, 0, 8, 6, false);
  // Here the databases are present but their lists are empty, so effect 1 lies past the end.
  data::ProjectDatabases empty;
  world.databases = &empty;
  StartEffectAnimation(world, 1, 0, 0, 8, 6, false);
  EXPECT_TRUE(world.effectAnimations.empty());
}

// Drawing on a 32-bit display: a 16 × 4 picture of four 4 × 4 cells, cell
// 2 green with its top-left pixel transparent, the others red; the target
// is blue.
class EffectDrawing : public testing::Test {
 protected:
  // Colours without the top byte, which Pixel() masks off before comparing.
  static constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

  void SetUp() override {
    ASSERT_TRUE(render::DDInit({false, 32, true, false}));
    // Effect 1 shows cell 2, the green one. Effect 2 asks for cell 7, though its picture has cells
    // 0 to 3.
    db.effects = {Effect(4, 4, {{0, 1}}), Effect(4, 4, {{2, 1}}), Effect(4, 4, {{7, 1}})};
    db.effectSteps = data::BuildEffectSteps(db.effects);
    world.databases = &db;
    // Pictures are looked up by effect number, so effect 0 needs a place here to keep effect 1 at
    // index 1.
    pictures.push_back(std::make_unique<render::DDSURFACEDATA>());  // effect 0 has no picture
    for (int effect = 1; effect <= 2; ++effect) {
      auto picture = std::make_unique<render::DDSURFACEDATA>();
      ASSERT_TRUE(render::DDCreateSurface(picture.get(), 16, 4, 0, true));
      render::DDFillPixel(picture.get(), 0, 0, 16, 4, kRed);
      render::DDFillPixel(picture.get(), 8, 0, 4, 4, kGreen);
      // Cell 2 starts at dot 2 * 4 = 8. Its corner gets the surface's own colour key, and this
      // must follow the green fill, which would paint over it.
      render::DDFillPixel(picture.get(), 8, 0, 1, 1, picture->lpDT->colourKey);
      pictures.push_back(std::move(picture));
    }
    ASSERT_TRUE(render::DDCreateSurface(&target, 40, 30, 0, false));
    render::DDFillPixel(&target, 0, 0, 40, 30, kBlue);
    // The fraction .75 shows that the camera position is cut down and not rounded: an effect at
    // dot 110 lands on 10, where rounding to 101 would give 9.
    world.scrollX.position = kMargin + 100.75;  // the camera stands on dot 100
    world.scrollY.position = kMargin + 50;
  }
  void TearDown() override {
    // The pictures and the target are surfaces of the display, so they are released before it.
    pictures.clear();
    render::DDReleaseSurface(&target);
    render::DDRelease();
  }
  uint32_t Pixel(int x, int y) { return target.Pixels().Row<render::X8R8G8B8Traits>(y)[x] & 0xFFFFFF; }

  data::ProjectDatabases db;
  GameWorld world;
  DatabasePictures::Pictures pictures;
  render::DDSURFACEDATA target;
};

TEST_F(EffectDrawing, TheCurrentCellIsCopiedAtThePositionLessTheCameraWithItsTransparentPixels) {
  StartEffectAnimation(world, 1, kMargin + 110, kMargin + 55, 4, 4, false);
  RunEffectAnimations(world, pictures, &target, true);
  // The cell covers dots 10..13 across and 5..8 down: 110 - 100 and 55 - 50 give its corner. The
  // blue here is the target showing through the keyed pixel; the last three checks lie one dot
  // outside the left, right and lower edges.
  EXPECT_EQ(Pixel(10, 5), kBlue);  // the cell's transparent pixel
  EXPECT_EQ(Pixel(11, 5), kGreen);
  EXPECT_EQ(Pixel(13, 8), kGreen);
  EXPECT_EQ(Pixel(9, 6), kBlue);
  EXPECT_EQ(Pixel(14, 6), kBlue);
  EXPECT_EQ(Pixel(11, 9), kBlue);
}

TEST_F(EffectDrawing, AScaledAnimationIsStretchedToItsSize) {
  StartEffectAnimation(world, 1, kMargin + 110, kMargin + 55, 8, 12, true);
  RunEffectAnimations(world, pictures, &target, true);
  // Stretched to 8 × 12 from (10, 5), the cell ends at dot 10 + 7 = 17 across and 5 + 11 = 16
  // down, so this is its far corner, and 18 and 17 are the first dots beyond it.
  EXPECT_EQ(Pixel(17, 16), kGreen);
  EXPECT_EQ(Pixel(12, 10), kGreen);
  EXPECT_EQ(Pixel(18, 10), kBlue);
  EXPECT_EQ(Pixel(12, 17), kBlue);
}

TEST_F(EffectDrawing, ACellPastThePictureOrAnEffectWithoutAPictureDrawsNothing) {
  StartEffectAnimation(world, 2, kMargin + 110, kMargin + 55, 4, 4, false);  // cell 7 of four
  pictures.resize(1);
  RunEffectAnimations(world, pictures, &target, true);
  StartEffectAnimation(world, 1, kMargin + 110, kMargin + 55, 4, 4, false);  // no picture loaded for it
  RunEffectAnimations(world, pictures, &target, true);
  for (int y = 0; y < 30; ++y) {
    // The fatal check stops at the first wrong dot, so a bad drawing does not print up to 40 * 30
    // = 1200 failures.
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(x, y), kBlue) << x << "," << y;
  }
}

TEST(HitEffect, StartsCentredOnTheOverlapOfTheBoxesAtTheAttackersScale) {
  const data::ProjectDatabases db = Databases();
  struct Row {
    const char* name;
    int32_t effect;
    int8_t scale;
  };
  for (const Row& row : {Row{"scale 1", 1, 1}, Row{"scale 2", 1, 2}, Row{"no effect", 0, 2}}) {
    SCOPED_TRACE(row.name);
    test::StatusWorld w;
    w.world->databases = &db;
    // The defender's box covers dots 100..131 × 0..31 and the attacker's 120..151 × 10..41, so
    // they overlap without sharing a centre.
    Character& defender = w.Chara(100, 0, 1);
    Character& attacker = w.Chara(120, 10, 0);
    attacker.scale = row.scale;  // the box stays 32 × 32: only the effect's size follows
    ApplyHit(*w.world, defender, Blow{1, 0, row.effect, &attacker});
    if (row.effect == 0) {
      EXPECT_TRUE(w.world->effectAnimations.empty());
      continue;
    }
    ASSERT_EQ(w.world->effectAnimations.size(), 1u);
    const EffectAnimation& a = w.world->effectAnimations[0];
    // The overlap is dots 120..131 × 10..31 of the stage.
    EXPECT_EQ(a.effect, 1);
    EXPECT_EQ(a.width, 8 * row.scale);
    EXPECT_EQ(a.height, 6 * row.scale);
    EXPECT_EQ(a.scaled, row.scale != 1);
    // The overlap's centre is (120 + 131) / 2 = 125.5 across and (10 + 31) / 2 = 20.5 down. At
    // scale 2 the effect is 16 × 12, so its corner is 125.5 - 8 = 117.5 and 20.5 - 6 = 14.5.
    EXPECT_DOUBLE_EQ(a.x, kMargin + 125.5 - 4 * row.scale);
    EXPECT_DOUBLE_EQ(a.y, kMargin + 20.5 - 3 * row.scale);
  }
}

// Stands in for the game's holder and notes each request in one list. A plain HoldForFrames is
// stored with mode 0, no delay and no key, so a command that used the wrong call would show up in
// the comparison.
struct RecordingHolder : GameHolder {
  struct Hold {
    int32_t mode, delay;
    bool key;
    int32_t frames;
    bool operator==(const Hold&) const = default;
  };
  std::vector<Hold> holds;
  void HoldForFrames(int32_t frames) override { holds.push_back({0, 0, false, frames}); }
  bool HoldGame(int32_t mode, int32_t delay, bool key, int32_t frames) override {
    holds.push_back({mode, delay, key, frames});
    // Returning at once lets the command finish inside the test, with no frames run in between.
    return false;
  }
};

// A command world over the effects, its camera on stage dot (80, 40), the
// commanding character at (100, 60) and hero 1 at (200, 100).
struct EffectCommandWorld : CommandWorld {
  data::ProjectDatabases db = Databases();
  RecordingHolder holder;
  Character* chara = nullptr;

  // The world belongs to the base and is built before db and holder exist, so it gets their
  // addresses here in the body.
  EffectCommandWorld() {
    world.databases = &db;
    world.holder = &holder;
    world.scrollX.position = kMargin + 80.5;
    world.scrollY.position = kMargin + 40;
    Add(200, 100, true);
    chara = &Place(100, 60);
  }
  // Parameters are given as index and value: 0 effect, 1 position mode, 2 and 3 block, 4 and 5
  // offset, 6 size in percent, 7 wait. The list is filled up to eight entries with 0, so a test
  // names just those it needs.
  void RunEffect(std::initializer_list<std::pair<size_t, int32_t>> params) {
    flow::cFlowCmd cmd = Command(flow::kCmdEffect, params);
    cmd.param.resize(8, 0);
    Run(*chara, cmd);
  }
};

TEST(PlayEffectCommand, PlacesTheEffectByTheFivePositionModes) {
  struct Row {
    const char* name;
    int32_t mode;
    double x, y;  // top-left in stage dots (without the margin) of the 12 × 9 effect
  };
  // Effect 1 at 150 %: 12 × 9 dots; offsets (3, -2); block (2, 3).
  for (const Row& row : {Row{"screen centre", 0, 80 + 320 - 6 + 3, 40 + 240 - 4 - 2},
                         Row{"the commanding character", 1, 116 - 6 + 3, 76 - 4 - 2},
                         Row{"hero 1", 2, 216 - 6 + 3, 116 - 4 - 2},
                         Row{"a block of the screen", 3, 80 + 64 + 3, 40 + 96 - 2},
                         Row{"a block of the stage", 4, 64 + 3, 96 - 2}}) {
    SCOPED_TRACE(row.name);
    EffectCommandWorld fw;
    fw.RunEffect({{0, 1}, {1, row.mode}, {2, 2}, {3, 3}, {4, 3}, {5, -2}, {6, 150}});
    ASSERT_EQ(fw.world.effectAnimations.size(), 1u);
    const EffectAnimation& a = fw.world.effectAnimations[0];
    EXPECT_EQ(a.effect, 1);
    // Modes 0 to 2 centre the effect: the half size is 12 / 2 = 6 across and 9 / 2, cut to 4,
    // down. The character at (100, 60) has its centre at (116, 76), giving 116 - 6 + 3 = 113 and
    // 76 - 4 - 2 = 70. Modes 3 and 4 put the corner on the block, 2 * 32 = 64 and 3 * 32 = 96, and
    // mode 3 adds the camera's (80, 40).
    EXPECT_DOUBLE_EQ(a.x, kMargin + row.x);
    EXPECT_DOUBLE_EQ(a.y, kMargin + row.y);
    EXPECT_EQ(a.width, 12);
    EXPECT_EQ(a.height, 9);
    EXPECT_TRUE(a.scaled);
  }
}

TEST(PlayEffectCommand, SizesTheCellByThePercentageRoundedHalfAwayFromZero) {
  struct Row {
    int32_t percent;
    int32_t width, height;  // of the 8 × 6 cell
    bool scaled;
  };
  // At 75 % the height is 4.5 and becomes 5, where rounding half to even would give 4; at 25 % it
  // is 1.5 and becomes 2. At 1 % both sides round to 0 and the animation still starts.
  for (const Row& row : {Row{100, 8, 6, false}, Row{25, 2, 2, true}, Row{75, 6, 5, true}, Row{1, 0, 0, true},
                         Row{1000, 80, 60, true}}) {
    SCOPED_TRACE(row.percent);
    EffectCommandWorld fw;
    fw.RunEffect({{0, 1}, {6, row.percent}});
    ASSERT_EQ(fw.world.effectAnimations.size(), 1u);
    EXPECT_EQ(fw.world.effectAnimations[0].width, row.width);
    EXPECT_EQ(fw.world.effectAnimations[0].height, row.height);
    EXPECT_EQ(fw.world.effectAnimations[0].scaled, row.scaled);
  }
}

TEST(PlayEffectCommand, WaitingHoldsTheGameForTheEffectsWholeTimeWithoutAKey) {
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "wait" : "no wait");
    EffectCommandWorld fw;
    fw.RunEffect({{0, 1}, {6, 100}, {7, wait ? 1 : 0}});
    EXPECT_EQ(fw.world.effectAnimations.size(), 1u);
    // The hold lasts 6 + 12 = 18 frames, the whole of effect 1. Without the wait flag the holder
    // must not be called at all.
    const std::vector<RecordingHolder::Hold> expected =
        wait ? std::vector<RecordingHolder::Hold>{{kEffectHoldMode, 0, false, 18}} : std::vector<RecordingHolder::Hold>{};
    EXPECT_EQ(fw.holder.holds, expected);
  }
}

TEST(PlayEffectCommand, EffectZeroRemovesEveryRunningEffect) {
  EffectCommandWorld fw;
  fw.RunEffect({{0, 1}, {6, 100}});
  StartEffectAnimation(fw.world, 1, 0, 0, 8, 6, false);
  ASSERT_EQ(fw.world.effectAnimations.size(), 2u);
  // The wait flag is set here on purpose: removing the effects has no length to wait for, so no
  // hold may follow.
  fw.RunEffect({{0, 0}, {6, 100}, {7, 1}});
  EXPECT_TRUE(fw.world.effectAnimations.empty());
  EXPECT_TRUE(fw.holder.holds.empty());
}

TEST(PlayEffectCommand, AnEffectPastTheListIsReportedAndTheFirstIsShown) {
  // The count outlives a single test, so it is cleared before the command and again at the end.
  platform::ResetCloseRequestCount();
  EffectCommandWorld fw;
  fw.RunEffect({{0, 9}, {6, 100}});
  ASSERT_EQ(fw.world.effectAnimations.size(), 1u);
  // Effect 0, which the hit effects treat as none, is what a number past the end falls back to;
  // the width 4 shows that its own cell size is used too.
  EXPECT_EQ(fw.world.effectAnimations[0].effect, 0);
  EXPECT_EQ(fw.world.effectAnimations[0].width, 4);
  EXPECT_EQ(platform::CloseRequestCount(), 1);
  platform::ResetCloseRequestCount();
}

TEST(PlayEffectCommand, DoesNothingWhileTheProgramIsClosing) {
  EffectCommandWorld fw;
  core::Shell().quitRequested = true;
  fw.RunEffect({{0, 1}, {6, 100}, {7, 1}});
  // The shell state is shared by the whole program, so the flag is put back before the results are
  // checked.
  core::Shell().quitRequested = false;
  EXPECT_TRUE(fw.world.effectAnimations.empty());
  EXPECT_TRUE(fw.holder.holds.empty());
}

}  // namespace
}  // namespace play
