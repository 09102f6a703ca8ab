#include "play/shots/formation.h"

#include <algorithm>
#include <cmath>

#include "play/shots/angles.h"
#include "play/units.h"

namespace play {
namespace {

struct Point {
  double x = 0;
  double y = 0;
};

// The owner's box and the shot's size in the terms the placement uses.
struct Frame {
  double L, T, R, B;  // owner edges (integers)
  double halfW, halfH;  // ⌊W / 2⌋, ⌊H / 2⌋
  double cx, cy;      // owner centre
  double w, h;        // shot size
  double hw, hh;      // ⌊w / 2⌋, ⌊h / 2⌋
  double n;           // objects
  double i;           // interval in dots
  double k;           // 1 / √2
};

double Half(int32_t size) { return std::floor(size / 2.0); }

Frame FrameOf(const FormationInput& in, int32_t n) {
  Frame f{};
  f.L = std::trunc(in.owner.left);
  f.T = std::trunc(in.owner.top);
  f.R = f.L + in.owner.width - 1;
  f.B = f.T + in.owner.height - 1;
  f.halfW = Half(in.owner.width);
  f.halfH = Half(in.owner.height);
  f.cx = f.L + f.halfW;
  f.cy = f.T + f.halfH;
  f.w = in.shotWidth;
  f.h = in.shotHeight;
  f.hw = Half(in.shotWidth);
  f.hh = Half(in.shotHeight);
  f.n = n;
  f.i = in.param[0] * 16.0;
  f.k = 1.0 / std::sqrt(2.0);
  return f;
}

struct Signs {
  int x;  // −1 left, 1 right, 0 neither
  int y;  // −1 up, 1 down, 0 neither
};

Signs SignsOf(LaunchDir dir) {
  switch (dir) {
    case LaunchDir::Left: return {-1, 0};
    case LaunchDir::UpLeft: return {-1, -1};
    case LaunchDir::Up: return {0, -1};
    case LaunchDir::UpRight: return {1, -1};
    case LaunchDir::Right: return {1, 0};
    case LaunchDir::DownRight: return {1, 1};
    case LaunchDir::Down: return {0, 1};
    case LaunchDir::DownLeft: return {-1, 1};
  }
  return {1, 0};
}

// The point just outside the owner's box in the launch direction.
Point LaunchPoint(const Frame& f, Signs d) {
  if (d.y == 0) return {d.x < 0 ? f.L - f.w + 1 : f.R + 1, f.cy - f.hh};
  if (d.x == 0) return {f.cx - f.hw, d.y < 0 ? f.T - f.h : f.B + 1};
  const double x = d.x < 0 ? f.cx - f.hw - f.k * (f.halfW + f.hw - 1)
                           : f.cx - f.hw + f.k * (f.R - f.L - f.halfW + f.hw + 1);
  const double y = d.y < 0 ? f.cy - f.hh - f.k * (f.halfH + f.hh)
                           : f.cy - f.hh + f.k * (f.B - f.T - f.halfH + f.hh + 1);
  return {x, y};
}

// The launch point turned with a free launch angle α.
Point FreeLaunchPoint(const Frame& f, double alpha) {
  const double tx = f.k * (f.R - f.L - f.halfW + f.hw + 1);
  const double ty = f.k * (f.B - f.T - f.halfH + f.hh + 1);
  const Unit2 u = UnitAt(alpha + 225.0);
  return {f.cx - f.hw + ty * u.y + tx * u.x, f.cy - f.hh + tx * u.y - ty * u.x};
}

// "直進A" along the axes: the first object and the step between objects.
void LineA(const Frame& f, Signs d, Point& first, Point& step) {
  const Point p = LaunchPoint(f, d);
  if (d.y == 0) {
    first = {p.x, f.cy - (f.n - 1) * f.i / 2 - f.n * f.hh};
    step = {0, f.i + f.h};
  } else if (d.x == 0) {
    first = {f.cx - (f.n - 1) * f.i / 2 - f.n * f.hw, p.y};
    step = {f.i + f.w, 0};
  } else {
    // Up-left and down-right lay the line from lower left to upper right;
    // down-left and up-right from upper left to lower right.
    const int slope = d.x * d.y;
    first = {p.x - f.k * (f.n - 1) * (f.i / 2 + f.hw), p.y + slope * f.k * (f.n - 1) * (f.i / 2 + f.hh)};
    step = {f.i + f.w, -slope * (f.i + f.h)};
  }
}

// "直進A" laid across a free angle α from the free launch point.
void FreeLineA(const Frame& f, const Point& p, double alpha, Point& first, Point& step) {
  const Unit2 u = UnitAt(alpha);
  const double s = u.y;
  const double q = u.x;
  const double spanX = (f.n - 1) * (f.i / 2 + f.hw);
  const double spanY = (f.n - 1) * (f.i / 2 + f.hh);
  if ((s >= 0) == (q >= 0)) {
    first = {p.x - s * spanX, p.y + q * spanY};
    step = {s * (f.i + f.w), -q * (f.i + f.h)};
  } else {
    first = {p.x + s * spanX, p.y - q * spanY};
    step = {-s * (f.i + f.w), q * (f.i + f.h)};
  }
}

// "直進B": a column standing on the owner's foot row, stacked upwards.
void LineB(const Frame& f, Signs d, bool facesRight, Point& first, Point& step) {
  const bool left = d.x < 0 || (d.x == 0 && !facesRight);
  first = {left ? f.L - f.w + 1 : f.R + 1, f.B - f.h + 1};
  step = {0, -(f.i + f.h)};
}

// "落雷": the first object of the first row, the step within a row and the
// step between rows, the rows centred across the direction.
void Thunder(const FormationInput& in, const Frame& f, Signs d, int32_t rows, Point& first, Point& step,
             Point& rowStep) {
  const double X0 = in.cameraX;
  const double Y0 = in.cameraY;
  const double csx = std::trunc(in.subject.left) + Half(in.subject.width);
  const double csy = std::trunc(in.subject.top) + Half(in.subject.height);
  const double gapX = in.thunderWithoutInterval ? f.w : f.w + f.i;
  const double gapY = in.thunderWithoutInterval ? f.h : f.h + f.i;
  const double c = in.param[2] * 16.0;
  if (d.y == 0) {
    first = {d.x < 0 ? X0 + kScreenWidth - f.w : X0, csy - f.hh};
    step = {d.x * gapX, 0};
    rowStep = {0, c};
  } else if (d.x == 0) {
    first = {csx - f.hw, d.y < 0 ? Y0 + kScreenHeight - f.h : Y0};
    step = {0, d.y * gapY};
    rowStep = {c, 0};
  } else {
    // Follow the diagonal through the subject's centre back against the
    // direction to the nearer of the two screen edges of that corner.
    const double toEdgeX = d.x > 0 ? csx - X0 : X0 + kScreenWidth - csx;
    const double toEdgeY = d.y > 0 ? csy - Y0 : Y0 + kScreenHeight - csy;
    if (toEdgeX <= toEdgeY) {
      first = {d.x > 0 ? X0 : X0 + kScreenWidth - f.w, csy - d.y * toEdgeX - f.hh};
    } else {
      first = {csx - d.x * toEdgeY - f.hw, d.y > 0 ? Y0 : Y0 + kScreenHeight - f.h};
    }
    step = {f.k * d.x * gapX, f.k * d.y * gapY};
    rowStep = {c * f.k, -d.x * d.y * c * f.k};
  }
  // Centre the rows: back by ⌊(r − 1) / 2⌋ rows, and half a row more when r is even.
  const double back = std::floor((rows - 1) / 2.0) + (rows % 2 == 0 ? 0.5 : 0.0);
  first.x -= back * rowStep.x;
  first.y -= back * rowStep.y;
}

// "包囲": n objects on a circle of radius `formationParam[0]` × 16 around the
// subject's centre, from the launch angle on, 360 / n degrees apart, each
// flying towards the centre.
std::vector<FormationShot> Encircle(const FormationInput& in, const Frame& f, double alpha) {
  const double csx = std::trunc(in.subject.left) + Half(in.subject.width);
  const double csy = std::trunc(in.subject.top) + Half(in.subject.height);
  const double radius = f.i;
  const int32_t n = static_cast<int32_t>(f.n);
  std::vector<FormationShot> shots;
  shots.reserve(static_cast<size_t>(n));
  for (int32_t j = 0; j < n; ++j) {
    const double angle = alpha + j * 360.0 / n;
    const Unit2 u = UnitAt(angle);
    const Unit2 v = VelocityAt(angle, in.speed);
    FormationShot s;
    s.x = std::trunc(csx + radius * u.x - f.hw) + in.offsetX;
    s.y = std::trunc(csy + radius * u.y - f.hh) + in.offsetY;
    s.velocityX = v.x;
    s.velocityY = v.y;
    shots.push_back(s);
  }
  return shots;
}

}  // namespace

double AngleOf(LaunchDir dir) { return static_cast<int>(dir) * 45.0; }

std::vector<FormationShot> PlaceFormation(const FormationInput& in) {
  const int32_t n = std::clamp(in.count, 0, kMaxFormationCount);
  std::vector<FormationShot> shots;
  if (n == 0) return shots;
  const Frame f = FrameOf(in, n);
  const Signs d = SignsOf(in.dir);

  // The launch angle: the direction's, or towards the target from the
  // owner's centre plus the offset; the clone's angle on top.
  double alpha = (in.aim ? AngleTowards(f.cx + in.offsetX, f.cy + in.offsetY, in.aimX, in.aimY) : AngleOf(in.dir)) +
                 in.cloneAngle;

  Point first;
  Point step;
  Point rowStep;
  int32_t rows = 1;
  switch (in.formation) {
    case kFormationLineA:
      if (in.freeAngle) {
        const Point p = FreeLaunchPoint(f, alpha);
        if (in.aim) alpha = AngleTowards(p.x + in.offsetX, p.y + in.offsetY, in.aimX, in.aimY) + in.cloneAngle;
        FreeLineA(f, p, alpha, first, step);
      } else {
        LineA(f, d, first, step);
      }
      break;
    case kFormationLineB:
      LineB(f, d, in.ownerFacesRight, first, step);
      break;
    case kFormationSpread:
      first = in.freeAngle ? FreeLaunchPoint(f, alpha) : LaunchPoint(f, d);
      break;
    case kFormationBurst:
      first = {f.cx - f.hw, f.cy - f.hh};
      break;
    case kFormationEncircle:
      if (!in.subjectPresent) return shots;
      return Encircle(in, f, alpha);
    case kFormationThunder:
      if (!in.subjectPresent) return shots;
      rows = std::clamp<int32_t>(in.param[1], 1, kMaxThunderRows);
      Thunder(in, f, d, rows, first, step, rowStep);
      break;
    default:
      return shots;
  }

  shots.reserve(static_cast<size_t>(n) * static_cast<size_t>(rows));
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t j = 0; j < n; ++j) {
      double angle = alpha;
      if (in.formation == kFormationSpread) angle = alpha - in.param[0] * (n - 1) / 2.0 + j * in.param[0];
      if (in.formation == kFormationBurst) angle = alpha + j * 360.0 / n;
      const Unit2 v = VelocityAt(angle, in.speed);
      FormationShot s;
      s.x = std::trunc(first.x + j * step.x + row * rowStep.x) + in.offsetX;
      s.y = std::trunc(first.y + j * step.y + row * rowStep.y) + in.offsetY;
      s.velocityX = v.x;
      s.velocityY = v.y;
      shots.push_back(s);
    }
  }
  return shots;
}

}  // namespace play
