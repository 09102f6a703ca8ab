/*
 * Answers key and joystick queries from the real devices, with KeyHeld covering left and right
 * modifiers.
 */
#include "input/input_devices.h"

#include "platform/key_state.h"

namespace input {

bool LiveDevices::KeyDown(int virtualKey) {
  return KeyHeld(virtualKey, platform::IsKeyDown);
}

bool LiveDevices::ReadJoystick(int index, platform::JoystickState& out) {
  return joysticks_.Read(index, out);
}

}  // namespace input
