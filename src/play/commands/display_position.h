#pragma once
// Where a shown picture or effect animation goes: its top-left in stage dots
// for one of the five position modes of the commands that show them. A pure
// function of what it is given, so that the commands and the tests share it.

#include <cstdint>

namespace play {

struct Character;
struct GameWorld;

enum DisplayPositionMode : int32_t {
  kDisplayScreenCentre = 0,  // the middle of the screen
  kDisplayOnCharacter = 1,   // centred on the commanding character's box
  kDisplayOnHero = 2,        // centred on hero 1's box
  kDisplayScreenBlocks = 3,  // a block of the screen (× 32)
  kDisplayStageBlocks = 4,   // a block of the stage, with the map margin
};

// A character's box in stage dots.
struct DisplayBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// What the command asks for: the mode, the block position (modes 3 and 4),
// the offsets in dots and the displayed size.
struct DisplayRequest {
  int32_t mode = kDisplayScreenCentre;
  int32_t blockX = 0;
  int32_t blockY = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Where the stage stands: the camera's top-left in whole stage dots, the two
// boxes the character modes centre on and the map margin in blocks.
struct DisplaySurroundings {
  int32_t cameraX = 0;
  int32_t cameraY = 0;
  DisplayBox chara;
  DisplayBox hero;
  int32_t mapMargin = 0;
};

struct DisplayPoint {
  double x = 0;
  double y = 0;
};

// The top-left in stage dots. A mode not listed is taken as the screen centre.
DisplayPoint DisplayTopLeft(const DisplayRequest& request, const DisplaySurroundings& around);

// The surroundings of a command run by `commanding` on the running stage;
// without a hero 1 the hero modes centre on the commanding character.
DisplaySurroundings SurroundingsOf(const GameWorld& world, const Character& commanding);

}  // namespace play
