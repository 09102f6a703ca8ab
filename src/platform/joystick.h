#pragma once
// Joysticks as the game reads them: joystick n is the n-th device connected
// now, its X and Y axes run from 0 (left, up) to 65535 (right, down) with the
// centre near 32767, and its buttons are bits (button i is bit i). Devices may
// come and go while the program runs; a read simply fails while joystick n is
// missing and succeeds again once one is there.

#include <cstdint>

namespace platform {

struct JoystickState {
  uint32_t x = 32767;
  uint32_t y = 32767;
  uint32_t buttons = 0;
};

class Joysticks {
 public:
  virtual ~Joysticks() = default;
  // Reads joystick `index` (0-based) now. False when it is not connected or
  // cannot be read; `out` is then left alone.
  virtual bool Read(int index, JoystickState& out) = 0;
};

// The devices of the machine. The joystick subsystem is started on the first
// read; any thread may read.
Joysticks& SystemJoysticks();
// No device at all: every read fails. For headless runs and tests.
Joysticks& NoJoysticks();

}  // namespace platform
