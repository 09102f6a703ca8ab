#pragma once
// Angles of flying objects, in degrees: an object at angle α flies at
// −v · (cos α, sin α), so 0° is left, 90° up, 180° right and 270° down.

namespace play {

struct Unit2 {
  double x = 0;
  double y = 0;
};

// (cos α, sin α); multiples of 45° are exact (0, ±1 or ±1/√2), so that an
// object launched along an axis or a diagonal has no stray component.
Unit2 UnitAt(double degrees);

// The velocity of speed v at angle α: −v · (cos α, sin α).
Unit2 VelocityAt(double degrees, double v);

// The angle at which an object at (fromX, fromY) flies towards (toX, toY),
// in [0, 360).
double AngleTowards(double fromX, double fromY, double toX, double toY);

}  // namespace play
