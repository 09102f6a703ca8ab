#include "play/shots/steering.h"

#include <cmath>

namespace play {
namespace {

// The time t > 0 at which an object starting at the origin, moving at
// velocity v (|v| = speed) plus the scroll s, reaches d: |d − s·t| = speed·t,
// a quadratic in t. Returns false when it never does.
bool MeetingTime(double dx, double dy, double sx, double sy, double speed, double& t) {
  const double a = sx * sx + sy * sy - speed * speed;
  const double b = -2.0 * (dx * sx + dy * sy);
  const double c = dx * dx + dy * dy;
  constexpr double kFlat = 1e-12;
  if (std::fabs(a) < kFlat) {
    if (b >= 0) return false;
    t = -c / b;
    return t > 0;
  }
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0) return false;
  const double root = std::sqrt(discriminant);
  const double t1 = (-b - root) / (2.0 * a);
  const double t2 = (-b + root) / (2.0 * a);
  const double low = std::fmin(t1, t2);
  const double high = std::fmax(t1, t2);
  t = low > 0 ? low : high;
  return t > 0;
}

}  // namespace

bool SteerTowards(const SteerInput& in, Unit2& velocity) {
  const double dx = in.toX - in.fromX;
  const double dy = in.toY - in.fromY;
  const double distance = std::hypot(dx, dy);
  if (distance == 0) return false;
  double t = 0;
  if (in.carriedByScroll && in.speed > 0 && (in.scrollX != 0 || in.scrollY != 0) &&
      MeetingTime(dx, dy, in.scrollX, in.scrollY, in.speed, t)) {
    velocity = {dx / t - in.scrollX, dy / t - in.scrollY};
    return true;
  }
  velocity = {in.speed * dx / distance, in.speed * dy / distance};
  // An object the scroll does not carry can be told to keep up with it.
  if (in.addScroll && !in.carriedByScroll) {
    velocity.x += in.scrollX;
    velocity.y += in.scrollY;
  }
  return true;
}

}  // namespace play
