#pragma once
// The per-frame input of one player: four direction bits, eight button bits,
// the direction as a keypad digit, and what menus, flows and replays derive
// from them (key repeat, one-shot buttons, a history of values, per-key lists
// of press and release runs).
//
// The two 16-bit words a replay stores per frame are `directions` (word 0)
// and `buttons` (word 1): InputWords gives them, SetInputWords puts them back.

#include <array>
#include <cstdint>

namespace input {

// Direction bits.
constexpr uint16_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;
constexpr uint16_t kAllButtons = 0xFF;

// The longest history and event lists a record keeps.
constexpr int kHistoryLength = 32;
constexpr int kEventLength = 32;
constexpr int kMaxJoysticks = 8;  // joystick numbers 0..7

// A value and how many consecutive frames it lasted.
struct Run {
  int32_t value = 0;
  int32_t frames = 0;
};

// Runs newest first: runs[0] is the present one.
struct EventList {
  std::array<Run, kEventLength> runs{};
  int count = 0;
};

struct HistoryRing {
  std::array<Run, kHistoryLength> entries{};
  int newest = 0;  // index of the present value
  int used = 0;    // entries written so far, at most kHistoryLength
};

struct InputRecord {
  uint16_t directions = 0;
  uint16_t buttons = 0;
  // Direction bits of earlier frames, four bits a frame, newest lowest; the
  // menu key repeat keeps it.
  uint16_t previous = 0;
  int32_t directionCode = 5;
  // The start-up values; every record, also one made later, starts with them.
  int32_t repeatDelay = 18;
  int32_t repeatInterval = 6;
  int32_t repeatCountH = 0;
  int32_t repeatCountV = 0;
  bool buttonLatch = false;
  HistoryRing history[2];  // 0 directions, 1 buttons
  // Indexed by the internal pad code: row × 4 + column with row 0 up, 1 none,
  // 2 down and column 0 left, 1 none, 2 right; entry 15 is "any direction".
  std::array<EventList, 16> directionEvents{};
  // Any button, then buttons 1..8 (masks 1, 2, 4, ..., 128).
  std::array<EventList, 9> buttonEvents{};
  // Per joystick number: whether its last read succeeded and the frames left
  // before a missing one is tried again. The fixed mapping uses joystick 0.
  std::array<bool, kMaxJoysticks> joystickPresent{};
  std::array<int32_t, kMaxJoysticks> joystickRetry{};
  std::array<uint16_t, 8> joystickButtonMasks{1, 2, 4, 8, 16, 32, 64, 128};
};

// The keypad digit of a set of direction bits: 5, -1 for left, +1 for right,
// -3 for up, +3 for down (left and right together give 5 again).
int32_t DirectionCodeOf(uint16_t directions);

void ClearDirections(InputRecord& record);  // directions 0, directionCode 5
void ClearButtons(InputRecord& record);
void SetRepeat(InputRecord& record, int32_t delay, int32_t interval);

// Forgets everything the record has seen (values, repeat counts, latch,
// history, events) and keeps its settings: the repeat delay and interval, the
// joystick button masks and the joysticks' present/retry state.
void ResetInputRecord(InputRecord& record);

struct InputWords {
  uint16_t directions = 0;
  uint16_t buttons = 0;
};
InputWords GetInputWords(const InputRecord& record);
// Sets both words and the direction code that belongs to the directions.
void SetInputWords(InputRecord& record, InputWords words);

// The menu key repeat: a held direction passes on its first frame, then on
// every frame whose hold count has reached repeatDelay and is a multiple of
// repeatInterval. With an interval of 0 or less a held direction never
// repeats.
void MenuRepeat(InputRecord& record);
// One-shot menu buttons: each press of a button of `mask` (0 = all eight)
// passes on one frame only.
void MenuButtons(InputRecord& record, uint16_t mask);

// Records this frame's directions and buttons in the two history rings.
void UpdateHistory(InputRecord& record);
// The direction (which 0) or button (which 1) value n frames ago (0 = now);
// beyond the recorded frames the oldest recorded value, 0 before any.
int32_t ValueFramesAgo(const InputRecord& record, int which, int32_t n);

// Records this frame in the press/release lists of every direction and button.
void UpdateEvents(InputRecord& record);
// The lists in the order key conditions number their keys: 0 no direction,
// 1 left, 2 right, 3 up, 4 down, 5 up-left, 6 down-left, 7 up-right,
// 8 down-right, 9 any direction; then 10 any button and 11..18 buttons 1..8.
// Runs hold 1 for pressed, 0 for released. Returns nullptr outside 0..18.
const EventList* KeyEvents(const InputRecord& record, int key);

}  // namespace input
