#include "input/input_record.h"

namespace input {
namespace {

void GrowRun(Run& run) {
  if (run.frames < INT32_MAX) ++run.frames;
}

void Record(HistoryRing& ring, int32_t value) {
  if (ring.used > 0 && ring.entries[ring.newest].value == value) {
    GrowRun(ring.entries[ring.newest]);
    return;
  }
  if (ring.used > 0) ring.newest = (ring.newest + 1) % kHistoryLength;
  ring.entries[ring.newest] = {value, 1};
  if (ring.used < kHistoryLength) ++ring.used;
}

void Record(EventList& list, bool pressed) {
  const int32_t state = pressed ? 1 : 0;
  if (list.count > 0 && list.runs[0].value == state) {
    GrowRun(list.runs[0]);
    return;
  }
  // The newest run goes first; the oldest falls off a full list.
  for (int i = (list.count < kEventLength ? list.count : kEventLength - 1); i > 0; --i) {
    list.runs[i] = list.runs[i - 1];
  }
  list.runs[0] = {state, 1};
  if (list.count < kEventLength) ++list.count;
}

// The internal pad code of a keypad digit 1..9: row × 4 + column.
int PadCode(int32_t directionCode) {
  if (directionCode < 1 || directionCode > 9) directionCode = 5;
  return (directionCode - 1) / 3 * 4 + (directionCode - 1) % 3;
}

constexpr int kAnyDirection = 15;
constexpr uint16_t kButtonMasks[9] = {kAllButtons, 1, 2, 4, 8, 16, 32, 64, 128};
// Key numbers of key conditions 0..9 to pad codes: none, left, right, up,
// down, up-left, down-left, up-right, down-right, any.
constexpr int kKeyPadCodes[10] = {5, 4, 6, 1, 9, 0, 8, 2, 10, kAnyDirection};

}  // namespace

void UpdateHistory(InputRecord& record) {
  Record(record.history[0], record.directions);
  Record(record.history[1], record.buttons);
}

int32_t ValueFramesAgo(const InputRecord& record, int which, int32_t n) {
  const HistoryRing& ring = record.history[which == 0 ? 0 : 1];
  if (ring.used == 0) return 0;
  int index = ring.newest;
  for (int step = 0; step < ring.used; ++step) {
    const Run& run = ring.entries[index];
    if (n < run.frames || step == ring.used - 1) return run.value;
    n -= run.frames;
    index = (index + kHistoryLength - 1) % kHistoryLength;
  }
  return ring.entries[index].value;
}

void UpdateEvents(InputRecord& record) {
  const int code = PadCode(record.directionCode);
  for (int pad = 0; pad < 11; ++pad) {
    if (pad % 4 == 3) continue;  // the pad is three columns wide
    Record(record.directionEvents[pad], pad == code);
  }
  // "Any direction" is the opposite of the neutral code, so that the two
  // lists always agree (left and right held together count as neither).
  Record(record.directionEvents[kAnyDirection], code != PadCode(5));
  for (int i = 0; i < 9; ++i) {
    Record(record.buttonEvents[i], (record.buttons & kButtonMasks[i]) != 0);
  }
}

const EventList* KeyEvents(const InputRecord& record, int key) {
  if (key >= 0 && key < 10) return &record.directionEvents[kKeyPadCodes[key]];
  if (key >= 10 && key < 19) return &record.buttonEvents[key - 10];
  return nullptr;
}

}  // namespace input
