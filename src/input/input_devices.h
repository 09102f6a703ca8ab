#pragma once
// Where PollInput gets the keyboard and the joysticks from. The running game
// uses the machine's devices; tests and headless runs put their own source in
// their place (a scripted one is in input_script.h).

#include "input/input_record.h"
#include "platform/joystick.h"
#include "platform/virtual_keys.h"

namespace input {

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Called once at the start of every poll: a source that plays frames
  // moves on to the next one here.
  virtual void BeginFrame() {}
  // Whether the key with this virtual-key code is down now.
  virtual bool KeyDown(int virtualKey) = 0;
  // Reads joystick `index`; false when it is missing.
  virtual bool ReadJoystick(int index, platform::JoystickState& out) = 0;
  // A source may give the two words of the record directly for this frame
  // instead of keys; it then returns true and the mapping is skipped.
  virtual bool FrameWords(InputWords& /*words*/) { return false; }
};

// Whether `virtualKey` is held according to `held` (a test of single codes):
// a generic modifier code (VK_SHIFT, ...) is held when it or either of its
// sided codes is.
template <class Held>
bool KeyHeld(int virtualKey, Held held) {
  int left, right;
  if (platform::SidedVirtualKeys(virtualKey, left, right)) {
    return held(virtualKey) || held(left) || held(right);
  }
  return held(virtualKey);
}

// The keyboard state the window thread keeps (a generic modifier code is down
// when either of its keys is) and the given joysticks.
class LiveDevices : public InputDevices {
 public:
  explicit LiveDevices(platform::Joysticks& joysticks) : joysticks_(joysticks) {}
  bool KeyDown(int virtualKey) override;
  bool ReadJoystick(int index, platform::JoystickState& out) override;

 private:
  platform::Joysticks& joysticks_;
};

}  // namespace input
