/*
 * Ties the records, the key configuration and the devices together for the rest of the program.
 * The shared objects are function-local statics, built on first use. InitInput prepares the
 * records and the configuration; after that each frame polls player 1, and a menu scene then
 * filters the result.
 */
#include "input/input_system.h"

#include "platform/files.h"

namespace input {

InputSystem& Input() {
  static InputSystem input;
  return input;
}

InputDevices& MachineDevices() {
  static LiveDevices devices(platform::SystemJoysticks());
  return devices;
}

InputDevices& KeyboardOnlyDevices() {
  static LiveDevices devices(platform::NoJoysticks());
  return devices;
}

void SetRepeatAll(InputSystem& input, int32_t delay, int32_t interval) {
  for (InputRecord& record : input.records) SetRepeat(record, delay, interval);
}

void InitInput(InputSystem& input, const std::filesystem::path& keyConfigPath) {
  if (input.records.empty()) input.records.emplace_back();
  // The reset keeps the repeat delay and interval, so values set earlier through SetRepeatAll
  // survive.
  for (InputRecord& record : input.records) ResetInputRecord(record);
  input.keyConfig = LoadKeyConfig(keyConfigPath);
}

void InitInput(InputSystem& input) { InitInput(input, platform::GamePathOrEmpty(kKeyConfigPath)); }

bool SaveKeyConfig(const InputSystem& input) {
  auto path = platform::GamePath(kKeyConfigPath);
  return path && SaveKeyConfig(*path, input.keyConfig);
}

InputRecord& PlayerRecord(InputSystem& input) {
  if (input.records.empty()) input.records.emplace_back();
  return input.records[0];
}

void PollPlayerInput(InputSystem& input, int32_t retryBase) {
  InputDevices& devices = input.devices ? *input.devices : MachineDevices();
  PollInput(PlayerRecord(input), devices, input.keyConfig, retryBase);
}

// Call once after each poll: MenuRepeat shifts the directions into `previous`, and a second call
// could store the filtered ones, making a held key look newly pressed next frame.
void PrepareMenuInput(InputSystem& input, uint16_t mask) {
  InputRecord& record = PlayerRecord(input);
  MenuRepeat(record);
  MenuButtons(record, mask);
}

}  // namespace input
