/*
 * Turns one frame of device state into the direction and button words of an input record.
 * PollInput starts the device frame, then takes ready-made words if the devices give them, and
 * otherwise picks the configured or the fixed mapping. Both mappings read joysticks through
 * ReadJoystick, which keeps its presence and retry state in the record between polls. Each path
 * ends in SetInputWords, so the direction code always follows the directions.
 */
#include "input/input_poll.h"

#include <algorithm>
#include <optional>

namespace input {
namespace {

using platform::JoystickState;

// A joystick that failed is left alone until its retry count runs out.
std::optional<JoystickState> ReadJoystick(InputRecord& record, InputDevices& devices, int index,
                                          int32_t retryBase) {
  bool& present = record.joystickPresent[index];
  int32_t& retry = record.joystickRetry[index];
  // The count matters only while the joystick is missing. With retryBase 60 a failure sets it to
  // 120: the next 119 polls return here, and the 120th brings it to 0 and reads again. A new
  // record starts at 0, so its first poll reads at once.
  if (!present && retry > 0 && --retry > 0) return std::nullopt;
  JoystickState state;
  if (devices.ReadJoystick(index, state)) {
    present = true;
    return state;
  }
  present = false;
  retry = 2 * retryBase;
  return std::nullopt;
}

void PollFixed(InputRecord& record, InputDevices& devices, int32_t retryBase) {
  uint16_t directions = 0, buttons = 0;
  if (auto joy = ReadJoystick(record, devices, 0, retryBase)) {
    if (joy->x <= 10000) directions |= kLeft;
    else if (joy->x > 55534) directions |= kRight;
    if (joy->y <= 10000) directions |= kUp;
    else if (joy->y > 55534) directions |= kDown;
    for (int i = 0; i < 8; ++i) {
      if (joy->buttons & record.joystickButtonMasks[i]) buttons |= 1 << i;
    }
  }
  // The fallback works per group, not per key: a stick pushed left hides the arrow keys, yet Z to
  // F still count if no joystick button is down.
  if (directions == 0) {
    constexpr uint16_t kBits[4] = {kLeft, kRight, kUp, kDown};
    for (int i = 0; i < 4; ++i) {
      if (devices.KeyDown(kDefaultKeys[i])) directions |= kBits[i];
    }
  }
  if (buttons == 0) {
    for (int i = 0; i < 8; ++i) {
      if (devices.KeyDown(kDefaultKeys[4 + i])) buttons |= 1 << i;
    }
  }
  SetInputWords(record, {directions, buttons});
}

bool JoystickEntryPressed(const JoystickState& joy, int16_t code) {
  switch (code) {
    case kAxisLeft: return joy.x <= 10000;
    case kAxisRight: return joy.x >= 55535;
    case kAxisUp: return joy.y <= 10000;
    case kAxisDown: return joy.y >= 55535;
    default: return (joy.buttons & static_cast<uint16_t>(code)) != 0;
  }
}

void PollConfigured(InputRecord& record, InputDevices& devices, const KeyConfig& config,
                    int32_t retryBase) {
  const int joystickCount = std::clamp<int32_t>(config.joystickCount, 0, kMaxJoysticks);
  const int entryCount = std::clamp<int32_t>(config.count, 0, kKeyConfigEntries);
  std::optional<JoystickState> joysticks[kMaxJoysticks];
  for (int j = 0; j < joystickCount; ++j) joysticks[j] = ReadJoystick(record, devices, j, retryBase);

  auto pressed = [&](int entry) {
    // Checked before indexing: entryCount is clamped to 0..12, so a stored count out of range
    // cannot lead past the array.
    if (entry >= entryCount) return false;
    const KeyEntry& e = config.entries[entry];
    if (e.device == kKeyboardDevice) return devices.KeyDown(e.code);
    // A device number at or above joystickCount was not read above, so its slot is empty and the
    // entry counts as released.
    if (e.device < 0 || e.device >= kMaxJoysticks || !joysticks[e.device]) return false;
    return JoystickEntryPressed(*joysticks[e.device], e.code);
  };

  uint16_t directions = 0, buttons = 0;
  if (pressed(0)) directions |= kLeft;
  else if (pressed(1)) directions |= kRight;
  if (pressed(2)) directions |= kUp;
  else if (pressed(3)) directions |= kDown;
  for (int i = 0; i < 8; ++i) {
    if (pressed(4 + i)) buttons |= 1 << i;
  }
  SetInputWords(record, {directions, buttons});
}

}  // namespace

void PollInput(InputRecord& record, InputDevices& devices, const KeyConfig& config, int32_t retryBase) {
  // Must come before FrameWords and KeyDown, since a scripted device moves on to its next frame
  // here.
  devices.BeginFrame();
  InputWords words;
  if (devices.FrameWords(words)) {
    SetInputWords(record, words);
  } else if (config.mode == 1) {
    PollConfigured(record, devices, config, retryBase);
  } else {
    PollFixed(record, devices, retryBase);
  }
}

}  // namespace input
