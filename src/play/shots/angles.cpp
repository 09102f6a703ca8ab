/*
 * Converts between angles and directions; AngleTowards gives the angle that makes VelocityAt point
 * at the target.
 */
#include "play/shots/angles.h"

#include <cmath>
#include <numbers>

namespace play {

Unit2 UnitAt(double degrees) {
  double a = std::fmod(degrees, 360.0);
  // fmod keeps the sign, so −90 becomes 270 and the table index below cannot be negative.
  if (a < 0) a += 360.0;
  const double k = 1.0 / std::sqrt(2.0);
  if (std::fmod(a, 45.0) == 0) {
    static constexpr int kCos[8] = {2, 1, 0, -1, -2, -1, 0, 1};  // 2: 1, 1: 1/√2
    static constexpr int kSin[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    const int index = static_cast<int>(a / 45.0) % 8;
    auto value = [k](int code) { return code == 0 ? 0.0 : (code == 2 ? 1.0 : code == -2 ? -1.0 : code * k); };
    return {value(kCos[index]), value(kSin[index])};
  }
  const double r = a * std::numbers::pi / 180.0;
  return {std::cos(r), std::sin(r)};
}

Unit2 VelocityAt(double degrees, double v) {
  const Unit2 u = UnitAt(degrees);
  return {-v * u.x, -v * u.y};
}

double AngleTowards(double fromX, double fromY, double toX, double toY) {
  double a = std::atan2(fromY - toY, fromX - toX) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
  if (a >= 360.0) a -= 360.0;
  return a;
}

}  // namespace play
