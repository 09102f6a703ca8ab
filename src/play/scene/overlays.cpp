/*
 * Draws two overlays in screen dots, that is stage positions less the floored camera. The range
 * markers are worked out afresh from the characters' conditions on each call, while the limited
 * view keeps a prebuilt cover surface and copies a window of it. Follow has to run before Draw
 * when the hero's sight may have changed, as Draw uses the shape and reach the last Build left.
 */
#include "play/scene/overlays.h"

#include <algorithm>
#include <cmath>

#include "flow/cond.h"
#include "render/drawing.h"
#include "play/world.h"

namespace play {
namespace {

constexpr int kDistanceCondition = 7;
constexpr int kMarkerHidden = 0;
constexpr int kMarkerTestPlayOnly = 2;

void VerticalLine(render::DDSURFACEDATA* target, double x, int colour) {
  render::DDFillPal(target, static_cast<int>(std::floor(x)), 0, 1, kScreenHeight, colour);
}
void HorizontalLine(render::DDSURFACEDATA* target, double y, int colour) {
  render::DDFillPal(target, 0, static_cast<int>(std::floor(y)), kScreenWidth, 1, colour);
}

void Circle(render::DDSURFACEDATA* target, double cx, double cy, double radius, int colour) {
  // Eight points per dot of radius: the circumference is about 6.3 times the radius, so
  // neighbouring points are less than a dot apart and the ring has no gaps. A radius of 100 gives
  // 800 points; below 2 dots the minimum of 16 applies.
  const int steps = std::max(16, static_cast<int>(radius * 8));
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    render::DDFillPal(target, static_cast<int>(std::floor(cx + radius * std::cos(a))),
                      static_cast<int>(std::floor(cy + radius * std::sin(a))), 1, 1, colour);
  }
}

// One marker of a distance condition around `c`, in screen dots.
void Marker(const GameWorld& world, render::DDSURFACEDATA* target, const Character& c, const flow::cCond& cond,
            int colour) {
  const double camX = std::floor(world.scrollX.position);
  const double camY = std::floor(world.scrollY.position);
  const double left = c.left - camX, right = c.right - camX, top = c.top - camY, bottom = c.bottom - camY;
  // The reach counts units of 16 dots plus single dots: a value of 3 with a rightIndex of 5 gives
  // 53.
  const double d = cond.value * 16.0 + cond.rightIndex;
  const bool facingRight = c.facing == 1;
  switch (cond.distanceMode) {
    case 0:  // "横"
      VerticalLine(target, left - d, colour);
      VerticalLine(target, right + d, colour);
      break;
    case 1:  // "前"
    case 2: {  // "後"
      // Comparing the two flags covers four cases: mode 1 facing right and mode 2 facing left mark
      // the right side, the other two the left.
      const bool ahead = (cond.distanceMode == 1) == facingRight;
      VerticalLine(target, (left + right) / 2, colour);
      VerticalLine(target, ahead ? right + d : left - d, colour);
      break;
    }
    case 3:  // "縦"
      HorizontalLine(target, top - d, colour);
      HorizontalLine(target, bottom + d, colour);
      break;
    case 4:  // "前Y": below when facing right
    case 5: {  // "後Y"
      // The same comparison turned upright: mode 4 facing right and mode 5 facing left reach
      // below, the other two above.
      const bool below = (cond.distanceMode == 4) == facingRight;
      HorizontalLine(target, (top + bottom) / 2, colour);
      HorizontalLine(target, below ? bottom + d : top - d, colour);
      break;
    }
    case 6:  // "円"
      Circle(target, (left + right) / 2, (top + bottom) / 2, d, colour);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawRangeMarkers(const GameWorld& world, render::DDSURFACEDATA* target, bool testPlay,
                      const render::PaletteGroupCounter& colours, bool paletteCycles) {
  auto shows = [&](const flow::cCond& cond, const Character& c, bool fromAppearance) {
    if (cond.kind != kDistanceCondition) return false;
    if (cond.leftKind == kMarkerHidden || (cond.leftKind == kMarkerTestPlayOnly && !testPlay)) return false;
    // A character that is not appearing gives markers only for conditions with rightSource set, a
    // transparent one only for those with rightSubject set.
    if (!c.appearing && !cond.rightSource) return false;
    if (c.def.transparent && !cond.rightSubject) return false;
    // Latched appearance conditions that have held give no markers.
    if (fromAppearance && c.latchedAppearance) return false;
    return true;
  };
  auto colourOf = [&](const flow::cCond& cond) {
    // Entries go in steps of four from 208, and the mask keeps them within 208 to 236: a
    // leftStatus of 3 gives 220. A cycling palette animates that entry by itself; otherwise
    // `colours` picks the entry to draw with.
    const int first = 208 + 4 * (cond.leftStatus & 7);
    return paletteCycles ? first : colours.Entry(first);
  };
  for (const auto& list : world.factionLists) {
    for (const Character* c : list) {
      if (c->dead || !c->activated) continue;
      for (const flow::cCond& cond : c->def.appearConditions) {
        if (shows(cond, *c, true)) Marker(world, target, *c, cond, colourOf(cond));
      }
      for (const flow::cFlow& f : c->def.flows) {
        for (const flow::cCond& cond : f.conds) {
          if (shows(cond, *c, false)) Marker(world, target, *c, cond, colourOf(cond));
        }
      }
    }
  }
}

LimitedView::~LimitedView() { render::DDReleaseSurface(&cover_); }

void LimitedView::Build(const Character& hero, int keyIndex) {
  render::DDReleaseSurface(&cover_);
  // Noted before any early return, so that Follow does not call Build again on each frame for a
  // hero without a shape or after the surface could not be created.
  builtShape_ = hero.def.sightShape;
  builtSight_ = hero.def.sight;
  builtKey_ = keyIndex;
  shape_ = hero.def.sightShape;
  // Shape 0 is what Draw reads as "no cover".
  if (shape_ < 1 || shape_ > 4) {
    shape_ = 0;
    return;
  }
  reach_ = std::max(0, static_cast<int>(hero.def.sight)) * 16;
  const int a = reach_;
  // A sight of 5 gives a reach of 80 and a cover of 1440 by 1120 dots.
  const int width = 2 * a + 1280, height = 2 * a + 960;
  if (!render::DDCreateSurface(&cover_, width, height, 0, true)) {
    shape_ = 0;
    return;
  }
  render::DDFillAllPal(&cover_, 16);
  // Without sight the cover stays closed, with no hole in it.
  if (a == 0) return;
  const int cx = width / 2, cy = height / 2;
  if (shape_ <= 2) {
    for (int dy = -a; dy < a; ++dy) {
      // Half the chord of the circle at the middle of the row, hence dy + 0.5, which also keeps
      // the root's argument above zero. With a = 16, row 0 has a root of 15.99, floored to 15, and
      // a run of 30 dots.
      const int half = static_cast<int>(std::floor(std::sqrt(static_cast<double>(a) * a - (dy + 0.5) * (dy + 0.5))));
      render::DDFillPal(&cover_, cx - half, cy + dy, 2 * half, 1, keyIndex);
    }
  } else {
    render::DDFillPal(&cover_, cx - a, cy - a, 2 * a, 2 * a, 0);
  }
}

void LimitedView::Follow(const Character& hero, int keyIndex) {
  if (hero.def.sightShape != builtShape_ || hero.def.sight != builtSight_ || keyIndex != builtKey_) {
    Build(hero, keyIndex);
  }
}

void LimitedView::Draw(const GameWorld& world, render::DDSURFACEDATA* target) const {
  if (shape_ == 0 || cover_.width == 0 || world.heroes.empty()) return;
  const Character& hero = *world.heroes[0];
  double holeX = hero.CentreX() - std::floor(world.scrollX.position);
  const double holeY = hero.CentreY() - std::floor(world.scrollY.position);
  // Shapes 2 and 4 look ahead: the hole moves towards the hero's facing until its rear edge meets
  // the hero's back. A reach of 80 and a width of 32 shift it by 64 dots, so it begins 16 dots
  // behind the hero's centre.
  if (shape_ == 2 || shape_ == 4) holeX += hero.DirectionSign() * (reach_ - hero.width / 2.0);
  // The window of the cover whose centre hole lands on (holeX, holeY).
  int sx = cover_.width / 2 - static_cast<int>(std::floor(holeX));
  int sy = cover_.height / 2 - static_cast<int>(std::floor(holeY));
  // Keeps the window inside the cover. On a screen 640 dots wide the limits are met when the
  // hole's centre is a full reach beyond the left or right edge; the hole is out of sight there,
  // so holding the window still changes nothing that shows.
  sx = std::clamp(sx, 0, cover_.width - kScreenWidth);
  sy = std::clamp(sy, 0, cover_.height - kScreenHeight);
  render::DDBlt(target, 0, 0, const_cast<render::DDSURFACEDATA*>(&cover_), sx, sy, kScreenWidth, kScreenHeight, true);
}

}  // namespace play
