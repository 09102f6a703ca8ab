#pragma once
// Turning a flying object towards a point: the aiming and homing shots (and
// any object that steers) share this one routine.

#include "play/shots/angles.h"

namespace play {

struct SteerInput {
  double fromX = 0;  // the object's centre
  double fromY = 0;
  double toX = 0;    // the target's centre
  double toY = 0;
  double speed = 0;  // dots per sub-step; the result has this magnitude
  // The speeds of the scroll axes that are moving (0 for a stopped axis).
  double scrollX = 0;
  double scrollY = 0;
  bool carriedByScroll = false;  // the object moves with the scroll besides its velocity
  bool addScroll = false;        // system setting 29: the moving scroll speeds are added
};

// The new velocity of speed `speed` from the object's centre towards the
// target's centre. An object carried by the scroll aims so that its path,
// scroll included, meets the target point; where no such velocity exists it
// aims straight. Returns false (and leaves `velocity` alone) when the two
// centres coincide, as there is no direction to turn to.
bool SteerTowards(const SteerInput& in, Unit2& velocity);

}  // namespace play
