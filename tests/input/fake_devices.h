/*
 * Stands in for real input devices: a test fills the key set and the eight joystick slots, and the
 * code under test reads them through the InputDevices interface.
 */
#pragma once
// Devices whose keys and joysticks a test sets by hand.

#include <array>
#include <optional>
#include <set>

#include "input/input_devices.h"

namespace input_test {

struct FakeDevices : input::InputDevices {
  std::set<int> keys;
  std::array<std::optional<platform::JoystickState>, 8> joysticks;
  std::array<int, 8> reads{};

  bool KeyDown(int virtualKey) override { return keys.count(virtualKey) != 0; }
  bool ReadJoystick(int index, platform::JoystickState& out) override {
    if (index < 0 || index >= 8) return false;
    // Counted before the slot is checked, so reads that fail on an empty slot count too.
    ++reads[index];
    if (!joysticks[index]) return false;
    out = *joysticks[index];
    return true;
  }
};

constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kVkZ = 90, kVkX = 88, kVkF = 70;

}  // namespace input_test
