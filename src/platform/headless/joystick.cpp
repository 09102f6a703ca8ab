/*
 * Gives headless runs one shared joystick source whose reads fail and leave the state untouched.
 */
#include "platform/joystick.h"

namespace platform {
namespace {

class Absent : public Joysticks {
 public:
  bool Read(int, JoystickState&) override { return false; }
};

}  // namespace

Joysticks& NoJoysticks() {
  static Absent absent;
  return absent;
}

}  // namespace platform
