#pragma once
// Where a command puts a picture or an effect of w × h dots: its top-left
// in stage dots from a position mode, a block position and offsets in dots
// (the commands' parameters 1 to 5).

#include <cstdint>
#include <optional>

namespace play {

struct Character;
struct GameWorld;

enum DisplayPositionMode : int32_t {
  kAtScreenCentre = 0,     // the middle of the screen
  kAtCharacterCentre = 1,  // the commanding character's box
  kAtHeroCentre = 2,       // hero 1's box
  kAtScreenBlock = 3,      // a block position on the screen
  kAtStageBlock = 4,       // a block of the stage
};

struct DisplayPosition {
  int32_t mode = kAtScreenCentre;
  int32_t column = 0;  // modes 3 and 4
  int32_t row = 0;
  int32_t offsetX = 0;  // dots, added in every mode
  int32_t offsetY = 0;
};

struct StageDot {
  double x = 0;
  double y = 0;
};

// The top-left of a `width` × `height` display placed by `where` for
// `commanding`. Nothing for mode 2 without a hero 1 or for an unknown mode.
std::optional<StageDot> DisplayTopLeft(const GameWorld& world, const Character& commanding,
                                       const DisplayPosition& where, int32_t width, int32_t height);

}  // namespace play
