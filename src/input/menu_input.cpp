#include "input/input_record.h"

namespace input {
namespace {

// One axis of the key repeat: `now` and `before` are this and the last
// frame's bits of the axis. Returns whether the axis passes this frame.
bool RepeatAxis(uint16_t now, uint16_t before, int32_t& holdCount, int32_t delay, int32_t interval) {
  if (now != before) {
    holdCount = 0;
    return true;
  }
  if (holdCount < INT32_MAX) ++holdCount;
  return interval > 0 && holdCount >= delay && holdCount % interval == 0;
}

}  // namespace

void MenuRepeat(InputRecord& record) {
  record.previous = static_cast<uint16_t>(record.directions | (record.previous << 4));
  const uint16_t now = record.previous & 0xF, before = (record.previous >> 4) & 0xF;
  constexpr uint16_t kHorizontal = kLeft | kRight, kVertical = kUp | kDown;
  if (!RepeatAxis(now & kHorizontal, before & kHorizontal, record.repeatCountH, record.repeatDelay,
                  record.repeatInterval)) {
    record.directions &= ~kHorizontal;
  }
  if (!RepeatAxis(now & kVertical, before & kVertical, record.repeatCountV, record.repeatDelay,
                  record.repeatInterval)) {
    record.directions &= ~kVertical;
  }
}

void MenuButtons(InputRecord& record, uint16_t mask) {
  if (mask == 0) mask = kAllButtons;
  const bool pressed = (record.buttons & mask) != 0;
  if (!record.buttonLatch) {
    if (pressed) record.buttonLatch = true;
  } else if (pressed) {
    record.buttons &= ~mask;
  } else {
    record.buttonLatch = false;
  }
}

}  // namespace input
