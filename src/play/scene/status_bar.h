#pragma once
// The status bar over the top 20 dots of the screen, and the time display
// under it. The bar shows, left to right, the items the project shows and
// the stage switches on: total score, stage score, HP gauge, SP gauge and
// spare lives, each after its icon or its label.

#include <cstdint>

#include "render/picture.h"

namespace play {

struct GameWorld;
struct GaugeAnimation;
struct Character;

inline constexpr int32_t kStatusItemTotalScore = 0;
inline constexpr int32_t kStatusItemStageScore = 1;
inline constexpr int32_t kStatusItemHp = 2;
inline constexpr int32_t kStatusItemSp = 3;
inline constexpr int32_t kStatusItemLives = 4;

// The length in gauge units (0..50) a gauge shows for `value` of `maximum`:
// while a change animates, the length before it moving by its step each
// frame until it has covered the change; otherwise the value's length.
int32_t ShownGaugeLength(const GaugeAnimation& gauge, int32_t value, int32_t maximum);
// One frame of the HP and SP gauge animations of `c`.
void CountDownGauges(Character& c);

// Whether the stage shows status item `item` (the project shows it and the
// stage's switch is on).
bool StatusItemShown(const GameWorld& world, int32_t item);

// The strip and the items the stage shows, `totalScore` being the game's
// total so far.
void DrawStatusBar(render::DDSURFACEDATA* target, const GameWorld& world, int32_t totalScore);

// Three 32 × 32 digits of the time left at (272, 24).
void DrawTimeLeft(render::DDSURFACEDATA* target, int32_t timeLeft);

// Whether the time warning sounds this frame: 0 < time left ≤ the stage's
// warning time, on every `intervalFrames`-th frame.
bool TimeWarningTick(const GameWorld& world, int32_t intervalFrames);

}  // namespace play
