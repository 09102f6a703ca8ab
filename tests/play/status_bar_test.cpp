// What the status bar and the time display show: the gauge length over the
// animation of a change, the gauge and the digits in a headless frame, the
// time warning's ticks, and the totals and extra lives at the end of a stage.

#include <gtest/gtest.h>

#include <vector>

#include "data/system_data.h"
#include "play/game_display.h"
#include "play/play_fixture.h"
#include "play/scene/stage_totals.h"
#include "play/scene/status_bar.h"
#include "play/status/hit_points.h"
#include "render/frame.h"

namespace play {
namespace {

// Each case restores the gauge to 10 of 10 (50 long), so only the hit and the frames since then
// decide the length. HP drops to 5 at once, but the shown length starts at the old 50 and reaches
// 25 only after 60 countdowns. Counts past 60 check that it holds there instead of running on.
TEST(StatusBar, TheHpGaugeMovesFromItsOldLengthToTheNewOneOverSixtyFramesThenStays) {
  struct Case {
    const char* name;
    int32_t delta;
    int frames;  // frames counted down since the change
    int32_t length;
  };
  // 10 of 10 HP: the gauge is 50 long; each case changes HP by `delta`.
  const Case cases[] = {
      {"a hit of 5, at once: the old length", -5, 0, 50},
      {"a hit of 5, after 30 frames: half way", -5, 30, 38},
      {"a hit of 5, after 60 frames: the new length", -5, 60, 25},
      {"a hit of 5, after 100 frames: still the new length", -5, 100, 25},
      {"a hit of 5, the animation over", -5, 120, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character hero;
    hero.hp = hero.maxHp = 10;
    ChangeHp(hero, c.delta, false, true);
    for (int f = 0; f < c.frames; ++f) CountDownGauges(hero);
    // After 30 frames the midpoint of 50 and 25 is 37.5, and 38 is expected; cutting off the
    // fraction would give 37.
    EXPECT_EQ(ShownGaugeLength(hero.hpGauge, hero.hp, hero.maxHp), c.length);
  }
  // A heal animates upwards in the same way.
  Character hero;
  hero.maxHp = 10;
  hero.hp = 2;
  // HP goes from 2 to 8, so the length runs from 10 to 40 and stands at 25 after 30 frames.
  ChangeHp(hero, 6, false, true);
  EXPECT_EQ(ShownGaugeLength(hero.hpGauge, hero.hp, hero.maxHp), 10);
  for (int f = 0; f < 30; ++f) CountDownGauges(hero);
  EXPECT_EQ(ShownGaugeLength(hero.hpGauge, hero.hp, hero.maxHp), 25);
  for (int f = 0; f < 30; ++f) CountDownGauges(hero);
  EXPECT_EQ(ShownGaugeLength(hero.hpGauge, hero.hp, hero.maxHp), 40);
}

// A tick needs three things at once: the time is being counted, the time left is between 1 and the
// warning time inclusive, and the frame counter is a multiple of the interval. All but the first
// and last rows that expect no tick change just one of these, which shows which condition stopped
// it.
TEST(StatusBar, TheTimeWarningSoundsOnEveryIntervalTickWhileTheTimeIsRunningOut) {
  struct Case {
    const char* name;
    bool counting;
    int32_t timeLeft;
    int32_t frame;
    bool tick;
  };
  // Warning time 20 s, interval 30 frames.
  const Case cases[] = {
      {"above the warning time", true, 21, 30, false},
      {"at the warning time, on a tick", true, 20, 30, true},
      {"between ticks", true, 20, 31, false},
      {"one second left, on a tick", true, 1, 60, true},
      {"time is up", true, 0, 60, false},
      {"no time limit", false, 5, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = test::WorldFromRows({"...."});
    world->stage.timeWarning = 20;
    world->counters.timeCounting = c.counting;
    world->counters.timeLeft = c.timeLeft;
    world->counters.frameCounter = c.frame;
    EXPECT_EQ(TimeWarningTick(*world, 30), c.tick);
  }
}

// The lives given are the multiples of the interval above the old total and up to the new one. 900
// + 1250 = 2150 passes 1000 and 2000, so two; 900 + 100 lands on 1000 and counts. Starting at 1000
// and ending at 1999 gives none, as the multiple already reached is not paid again. An interval of
// 0 gives no lives.
TEST(StageTotals, EachMultipleOfTheExtraLifeIntervalThatTheTotalPassesGivesALife) {
  struct Case {
    const char* name;
    int32_t totalBefore;
    int32_t stageScore;
    int32_t every;
    int32_t lives;
    int32_t given;
  };
  const Case cases[] = {
      {"two multiples passed", 900, 1250, 1000, 3, 2},
      {"landing on a multiple counts", 900, 100, 1000, 3, 1},
      {"no multiple passed", 1000, 999, 1000, 3, 0},
      {"no more than 99 lives", 900, 5000, 1000, 98, 1},
      {"unlimited lives stay", 900, 5000, 1000, kUnlimitedLives, 0},
      {"no extra lives in the project", 900, 5000, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = test::WorldFromRows({"...."});
    world->score = c.stageScore;
    GameTotals totals;
    totals.totalScore = c.totalBefore;
    int32_t lives = c.lives;
    // The result is what was really added after the cap: from 98 lives, a total of 5900 passes
    // five multiples but only one life fits below 99. `lives` is changed in place, hence the copy
    // of the case's value.
    EXPECT_EQ(AddStageToTotals(totals, *world, c.every, lives), c.given);
    EXPECT_EQ(lives, c.lives + c.given);
    EXPECT_EQ(totals.totalScore, c.totalBefore + c.stageScore);
  }
}

TEST(StageTotals, TheStagesResultsJoinTheTotalsAndTheTimeBonusOnlyWithATimeLimit) {
  auto world = test::WorldFromRows({"...."});
  auto hero = std::make_unique<Character>();
  hero->hp = 7;
  hero->sp = 3;
  world->heroes.push_back(std::move(hero));
  world->counters.timeLeft = 42;
  world->counters.playTime = 1234;
  GameTotals totals;
  int32_t lives = 1;
  world->counters.timeCounting = false;
  AddStageToTotals(totals, *world, 0, lives);
  EXPECT_EQ(totals.timeBonus, 0);
  world->counters.timeCounting = true;
  // The same world is added a second time, so play time, HP and SP double (1234 to 2468, 7 to 14,
  // 3 to 6), while the bonus of 42 comes from this call alone.
  AddStageToTotals(totals, *world, 0, lives);
  EXPECT_EQ(totals.timeBonus, 42);
  EXPECT_EQ(totals.playTime, 2468);
  EXPECT_EQ(totals.hp, 14);
  EXPECT_EQ(totals.sp, 6);
  // The total score stops at the largest int32 instead of wrapping.
  totals.totalScore = 2147483000;
  // 2147483000 + 999999 is beyond the int32 range, so the sum has to be limited before it is
  // stored.
  world->score = 999999;
  AddStageToTotals(totals, *world, 0, lives);
  EXPECT_EQ(totals.totalScore, 2147483647);
}

class StatusBarFrame : public testing::Test {
 protected:
  void SetUp() override {
    // The display has to be open before the pictures load, and the macro stops the set-up here if
    // the helper fails, since a fatal failure inside it only returns from the helper.
    ASSERT_NO_FATAL_FAILURE(test::OpenGameDisplay());
    std::string failed;
    ASSERT_TRUE(render::LoadSystemPictures(failed)) << failed;
    render::DDFillAllPal(render::DDBackBuffer(), 16);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the pictures go before the display they were
    // loaded under.
    render::ReleaseSystemPictures();
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  static std::vector<uint32_t> Rgb(const render::DDSURFACEDATA& picture) {
    return render::PictureToRgb32(picture, render::CurrentDisplay()->palette);
  }
  // Whether the frame at (x, y) shows `width` × `height` of `source` from
  // (sx, sy): every opaque source pixel is there, and some are.
  static void ExpectCopied(const render::DDSURFACEDATA& source, int sx, int sy, int width, int height, int x, int y) {
    ASSERT_TRUE(source.Valid());
    ASSERT_LE(sx + width, source.width);
    ASSERT_LE(sy + height, source.height);
    const std::vector<uint32_t> frame = Rgb(*render::DDBackBuffer());
    const std::vector<uint32_t> picture = Rgb(source);
    // The region's top-left pixel is transparent in each of these cells.
    const uint32_t key = picture[static_cast<size_t>(sy) * source.width + sx];
    int opaque = 0;
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) {
        const uint32_t p = picture[static_cast<size_t>(sy + j) * source.width + sx + i];
        if (p == key) continue;
        ++opaque;
        ASSERT_EQ(frame[static_cast<size_t>(y + j) * 640 + x + i], p) << "at " << x + i << ", " << y + j;
      }
    }
    // Without this, a region made up only of the key colour would pass with nothing compared.
    EXPECT_GT(opaque, 0);
  }
};

// 407 takes the cells at x 128, 0 and 224 of the row at y 160 and puts them at x 272, 304 and 336.
TEST_F(StatusBarFrame, TheTimeLeftIsThreeDigitCellsOfTheSystemPictureAt272And24) {
  DrawTimeLeft(render::DDBackBuffer(), 407);
  const render::DDSURFACEDATA& digits = render::SystemPicture(render::SystemPictureId::System);
  const int shown[] = {4, 0, 7};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectCopied(digits, shown[i] * 32, 160, 32, 32, 272 + i * 32, 24);
  }
}

// The length is HP / 30 * 50, so 15 gives 25 and 3 gives 5. The low row is chosen by percentage: 3
// of 30 is 10, under the threshold of 33, while 15 of 30 is 50.
TEST_F(StatusBarFrame, TheHpGaugeShowsItsBarAsLongAsTheShownLengthInTheLowRowWhenHpIsLow) {
  struct Case {
    const char* name;
    int32_t hp;
    int32_t length;
    int barRow;
  };
  const Case cases[] = {
      {"full", 30, 50, 36},
      {"half: above a third", 15, 25, 36},
      {"a tenth: low", 3, 5, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the case before, whose longer bar could otherwise still be on the back buffer.
    render::DDFillAllPal(render::DDBackBuffer(), 16);
    auto world = test::WorldFromRows({"...."});
    data::SystemData system;
    // With the other items hidden, only the HP item is left to draw in the bar.
    for (auto& item : system.statusWindowItems) item.shown = 0;
    data::StatusItem& hpItem = system.statusWindowItems[kStatusItemHp];
    hpItem.shown = 1;
    hpItem.useIcon = 1;
    hpItem.showGaugeValue = 0;
    hpItem.lowThreshold = 33;
    hpItem.lowIsPercent = 1;
    // The world keeps only a pointer, so `system` must live until the bar has been drawn.
    world->system = &system;
    auto hero = std::make_unique<Character>();
    hero->maxHp = 30;
    hero->hp = c.hp;
    world->heroes.push_back(std::move(hero));
    DrawStatusBar(render::DDBackBuffer(), *world, 0);
    const render::DDSURFACEDATA& status = render::SystemPicture(render::SystemPictureId::Status);
    const render::DDSURFACEDATA& icons = render::SystemPicture(render::SystemPictureId::Icon);
    // The HP icon at (4, 2), the gauge after it at (22, 2).
    ASSERT_NO_FATAL_FAILURE(ExpectCopied(icons, 16, 0, 16, 16, 4, 2));
    ASSERT_NO_FATAL_FAILURE(ExpectCopied(status, 0, c.barRow, c.length, 16, 22, 2));
    // Beyond the bar's length the frame shows, not the bar.
    if (c.length < 50) {
      const std::vector<uint32_t> frame = Rgb(*render::DDBackBuffer());
      const std::vector<uint32_t> picture = Rgb(status);
      // Two dots past the bar's end, halfway down the gauge: for length 25 that is x 27 in the
      // gauge, screen (49, 10), compared with the row starting at y 20 of the picture.
      const int x = c.length + 2;
      EXPECT_EQ(frame[static_cast<size_t>(2 + 8) * 640 + 22 + x],
                picture[static_cast<size_t>(20 + 8) * status.width + x]);
    }
  }
}

}  // namespace
}  // namespace play
