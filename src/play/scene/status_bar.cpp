/*
 * Draws the strip along the top of the screen and the large time digits below it. DrawStatusBar
 * walks the items in index order with a running x, skips those StatusItemShown refuses, and lets
 * each drawn item push the next one right by the width it takes. Gauge lengths come from
 * ShownGaugeLength, which only reads the animation; CountDownGauges moves it on, so drawing twice
 * does not speed it up. The item settings come from the world, or from default ones when it has
 * none.
 */
#include "play/scene/status_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/system_data.h"
#include "play/character.h"
#include "play/status/hit_points.h"
#include "play/world.h"
#include "render/drawing.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"

namespace play {
namespace {

constexpr int kStripHeight = 20;
constexpr int kIconDots = 16;
constexpr int kGaugeHeight = 16;
constexpr int kGaugeFrameRow = 20;
constexpr int kGaugeBarRow = 36;
constexpr int kGaugeLowBarRow = 52;
constexpr int kGaugeMoveFrames = 60;
constexpr int kItemGap = 8;
constexpr int kFirstItemX = 4;
constexpr int kTextY = 5;  // the 10-dot text centred in the strip
// The icon of each item in the icon picture's first row: the two scores
// share the score icon.
constexpr int kIconX[] = {0, 0, 16, 32, 48};

constexpr int kTimeDigitsX = 272;
constexpr int kTimeDigitsY = 24;
constexpr int kTimeDigitRow = 160;
constexpr int kDigitDots = 32;

// The fallback is one static object, so the returned reference stays valid after the call.
const data::SystemData& Settings(const GameWorld& world) {
  static const data::SystemData factory;
  return world.system ? *world.system : factory;
}

// Shown at or below the item's threshold (a percentage of the maximum when
// the project says so).
bool GaugeLow(const data::StatusItem& item, int32_t value, int32_t maximum) {
  // Widened to 64 bits so that a large maximum does not overflow the product. The division drops
  // the fraction: 25 percent of 45 gives 11, so a value of 11 is low and 12 is not.
  const int64_t threshold = item.lowIsPercent ? int64_t{maximum} * item.lowThreshold / 100 : item.lowThreshold;
  return value <= threshold;
}

// Draws text with the 10-dot font; returns its width in dots.
int DrawText(render::DDSURFACEDATA* target, int x, const std::string& text) {
  render::Font& font = render::SystemFont(render::SystemFontId::Dot10);
  font.DrawText(target, x, kTextY, text);
  return font.Measure(text).width;
}

// The dots that many font cells take; a negative count takes none.
int RoomOf(int32_t characters) {
  const render::Font& font = render::SystemFont(render::SystemFontId::Dot10);
  return std::max(0, characters) * font.settings().cellWidth;
}

// Returns the width used, which the caller adds to its x: the gauge alone, or the gauge, two dots
// and the room set for the number.
int DrawGauge(render::DDSURFACEDATA* target, int x, const data::StatusItem& item, const GaugeAnimation& gauge,
              int32_t value, int32_t maximum) {
  render::DDSURFACEDATA& status = render::SystemPicture(render::SystemPictureId::Status);
  const int y = (kStripHeight - kGaugeHeight) / 2;
  render::DDBlt(target, x, y, &status, 0, kGaugeFrameRow, kGaugeUnits, kGaugeHeight, true);
  const int length = ShownGaugeLength(gauge, value, maximum);
  // The low bar is chosen from the real value, so it can appear while the length is still moving
  // towards that value.
  const int row = GaugeLow(item, value, maximum) ? kGaugeLowBarRow : kGaugeBarRow;
  if (length > 0) render::DDBlt(target, x, y, &status, 0, row, length, kGaugeHeight, true);
  int width = kGaugeUnits;
  if (item.showGaugeValue) {
    const std::string number = std::to_string(value);
    DrawText(target, x + width + 2, number);
    width += 2 + RoomOf(item.valueWidth);
  }
  return width;
}

}  // namespace

int32_t ShownGaugeLength(const GaugeAnimation& gauge, int32_t value, int32_t maximum) {
  // Without a positive maximum there is nothing to divide by, and the gauge shows empty.
  if (maximum <= 0) return 0;
  // 30 of 80 gives 30 × 50 / 80 = 18 units, the fraction dropped.
  int64_t length = int64_t{std::clamp(value, 0, maximum)} * kGaugeUnits / maximum;
  if (gauge.framesLeft > 0) {
    // The step is a sixtieth of the change: after 60 frames it has all of it.
    const int32_t elapsed = kGaugeFrames - gauge.framesLeft;
    // From frame 60 on the whole change is used instead of the summed steps, so rounding in the
    // step cannot leave the bar short. From 50 with a change of −30 and a step of −0.5, 30 elapsed
    // frames show 35 and 60 or more show 20.
    const double moved = elapsed >= kGaugeMoveFrames ? gauge.change : gauge.step * elapsed;
    length = gauge.lengthBefore + static_cast<int64_t>(moved);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(length, 0, kGaugeUnits));
}

// Stops at 0, where ShownGaugeLength goes back to the length of the value itself.
void CountDownGauges(Character& c) {
  if (c.hpGauge.framesLeft > 0) --c.hpGauge.framesLeft;
  if (c.spGauge.framesLeft > 0) --c.spGauge.framesLeft;
}

bool StatusItemShown(const GameWorld& world, int32_t item) {
  const auto& switches = world.stage.statusItems;
  const auto& items = Settings(world).statusWindowItems;
  // A negative item turns into a huge index and fails the size checks, which have to stand before
  // the indexing.
  const size_t i = static_cast<size_t>(item);
  return i < switches.size() && switches[i] != 0 && i < items.size() && items[i].shown != 0;
}

void DrawStatusBar(render::DDSURFACEDATA* target, const GameWorld& world, int32_t totalScore) {
  render::DDSURFACEDATA& status = render::SystemPicture(render::SystemPictureId::Status);
  render::DDSURFACEDATA& icons = render::SystemPicture(render::SystemPictureId::Icon);
  render::DDBlt(target, 0, 0, &status, 0, 0, 640, kStripHeight, false);
  const auto& items = Settings(world).statusWindowItems;
  const Character* hero = world.heroes.empty() ? nullptr : world.heroes[0].get();
  int x = kFirstItemX;
  for (int32_t i = 0; i < static_cast<int32_t>(data::SystemData::kStatusItemCount); ++i) {
    if (!StatusItemShown(world, i)) continue;
    const data::StatusItem& item = items[static_cast<size_t>(i)];
    std::string prefix;
    if (item.useIcon) {
      render::DDBlt(target, x, (kStripHeight - kIconDots) / 2, &icons, kIconX[i], 0, kIconDots, kIconDots, true);
      x += kIconDots + 2;
    } else {
      prefix = item.label;
    }
    if (i == kStatusItemHp || i == kStatusItemSp) {
      if (!prefix.empty()) x += DrawText(target, x, prefix) + 2;
      // With no hero the icon or label still appears, but the gauge is left out and takes no
      // width.
      if (hero) {
        x += i == kStatusItemHp ? DrawGauge(target, x, item, hero->hpGauge, hero->hp, hero->maxHp)
                                : DrawGauge(target, x, item, hero->spGauge, hero->sp, hero->maxSp);
      }
    } else {
      const int32_t value = i == kStatusItemTotalScore ? totalScore : i == kStatusItemStageScore ? world.score
                                                                                                 : world.lives;
      char text[64];
      if (prefix.empty()) {
        std::snprintf(text, sizeof text, "%d", value);
      } else {
        std::snprintf(text, sizeof text, "%s%d", prefix.c_str(), value);
      }
      const int drawn = DrawText(target, x, text);
      // The value keeps its room however many digits it has now.
      const int room = RoomOf(item.valueWidth) + render::SystemFont(render::SystemFontId::Dot10).Measure(prefix).width;
      // With room for six characters, 42 takes as much width as 123456, so the items to the right
      // stay put while a score grows. A longer number pushes them on instead of being overdrawn.
      x += std::max(drawn, room);
    }
    x += kItemGap;
  }
}

void DrawTimeLeft(render::DDSURFACEDATA* target, int32_t timeLeft) {
  render::DDSURFACEDATA& picture = render::SystemPicture(render::SystemPictureId::System);
  // Keeps the value to three digits, so each index stays within 0 to 9: 1200 shows as 999, a
  // negative time as 000 and 45 as 045.
  const int32_t value = std::clamp(timeLeft, 0, 999);
  const int digits[3] = {value / 100, value / 10 % 10, value % 10};
  for (int i = 0; i < 3; ++i) {
    render::DDBlt(target, kTimeDigitsX + i * kDigitDots, kTimeDigitsY, &picture, digits[i] * kDigitDots,
                  kTimeDigitRow, kDigitDots, kDigitDots, true);
  }
}

bool TimeWarningTick(const GameWorld& world, int32_t intervalFrames) {
  const StageCounters& k = world.counters;
  if (!k.timeCounting || k.timeLeft <= 0 || k.timeLeft > world.stage.timeWarning) return false;
  // The interval is tested first because a remainder by 0 is undefined; an interval of 0 or less
  // gives no warning at all.
  return intervalFrames > 0 && k.frameCounter % intervalFrames == 0;
}

}  // namespace play
