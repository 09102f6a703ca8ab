/*
 * Basic operations on an input record, which keep directionCode in step with the direction bits
 * whenever these are cleared or replaced.
 */
#include "input/input_record.h"

namespace input {

// Only the four direction bits count, so the result stays within 1..9: right and up give 5 + 1 - 3
// = 3.
int32_t DirectionCodeOf(uint16_t directions) {
  int32_t code = 5;
  if (directions & kLeft) code -= 1;
  if (directions & kRight) code += 1;
  if (directions & kUp) code -= 3;
  if (directions & kDown) code += 3;
  return code;
}

void ClearDirections(InputRecord& record) {
  record.directions = 0;
  record.directionCode = 5;
}

void ClearButtons(InputRecord& record) { record.buttons = 0; }

void SetRepeat(InputRecord& record, int32_t delay, int32_t interval) {
  record.repeatDelay = delay;
  record.repeatInterval = interval;
}

// Starts from a default record and copies the settings over, so a field not listed here falls back
// to its default.
void ResetInputRecord(InputRecord& record) {
  InputRecord fresh;
  fresh.repeatDelay = record.repeatDelay;
  fresh.repeatInterval = record.repeatInterval;
  fresh.joystickButtonMasks = record.joystickButtonMasks;
  fresh.joystickPresent = record.joystickPresent;
  fresh.joystickRetry = record.joystickRetry;
  record = fresh;
}

InputWords GetInputWords(const InputRecord& record) { return {record.directions, record.buttons}; }

void SetInputWords(InputRecord& record, InputWords words) {
  record.directions = words.directions;
  record.buttons = words.buttons;
  record.directionCode = DirectionCodeOf(words.directions);
}

}  // namespace input
