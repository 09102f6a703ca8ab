#pragma once
// Fills a player's input record from the devices, once per frame before the
// scene steps.

#include <cstdint>

#include "input/input_devices.h"
#include "input/input_record.h"
#include "input/key_config.h"

namespace input {

// With config.mode 1 the configured mapping, otherwise the fixed default one.
// A joystick that cannot be read is tried again after 2 × retryBase polls.
//
// Fixed mapping: joystick 0 (X <= 10000 left, X > 55534 right, the same for
// Y up/down; button i when its joystickButtonMasks bit is set); the arrow keys
// only when the joystick gave no direction, Z X C V A S D F only when it gave
// no button. Opposite directions may both be set.
//
// Configured mapping: joysticks 0..joystickCount-1 are read, then left is
// tested before right and up before down (so only one of each pair is set),
// each button on its own. Entries past the stored count, devices other than
// 0..7 and 8, and joysticks not read this frame never press anything.
void PollInput(InputRecord& record, InputDevices& devices, const KeyConfig& config,
               int32_t retryBase = 60);

}  // namespace input
