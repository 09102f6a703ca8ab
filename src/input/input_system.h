#pragma once
// The input of the whole run: one record per player slot (slot 0 is the one
// polled), the key configuration, and the devices the records are filled
// from. The shell sets it up at start-up and polls it once per frame on the
// game thread.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "input/input_devices.h"
#include "input/input_poll.h"
#include "input/input_record.h"
#include "input/key_config.h"

namespace input {

struct InputSystem {
  std::vector<InputRecord> records;
  KeyConfig keyConfig = DefaultKeyConfig();
  InputDevices* devices = nullptr;  // nullptr: MachineDevices()
};

InputSystem& Input();  // the process-wide one

// The keyboard the window thread feeds and the machine's joysticks.
InputDevices& MachineDevices();
// The keyboard the window thread feeds, no joysticks (headless runs).
InputDevices& KeyboardOnlyDevices();

// Start-up: sets the repeat delay and interval of every record.
void SetRepeatAll(InputSystem& input, int32_t delay, int32_t interval);
// Start-up: resets every record (making the first if there is none) and
// loads the key configuration from `keyConfigPath`, the defaults when it
// cannot be read.
void InitInput(InputSystem& input, const std::filesystem::path& keyConfigPath);
// The same with "user_data\KeyConfig.dat" of the game folder.
void InitInput(InputSystem& input);
// Stores the key configuration in "user_data\KeyConfig.dat"; false when the
// file cannot be written (the old one then stays).
bool SaveKeyConfig(const InputSystem& input);

// Player 1's record, made with the default settings if the list is empty.
InputRecord& PlayerRecord(InputSystem& input);
// The frame's poll of player 1 (the mapping chosen by the configuration).
void PollPlayerInput(InputSystem& input, int32_t retryBase = 60);
// A menu scene's step: key repeat and one-shot buttons with the scene's mask
// on player 1's record.
void PrepareMenuInput(InputSystem& input, uint16_t mask);

}  // namespace input
