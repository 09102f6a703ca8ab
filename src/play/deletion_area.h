#pragma once
// Whether a box lies outside one of the stage's deletion areas: off screen
// and beyond a switched-on side by more than that side's margin (in
// blocks), or touching the map's outer edge.

#include "play/character.h"

namespace defs {
class StageArea;
}

namespace play {

struct GameWorld;

// The camera and the map's outer edges (dots).
struct DeletionView {
  double cameraX = 0;
  double cameraY = 0;
  double mapRight = 0;
  double mapBottom = 0;
};

bool OutsideDeletionArea(const Rect& box, const defs::StageArea& area, const DeletionView& view);

// Marks as removed the characters outside the stage's deletion area of their
// kind (block characters have their own), each area only when a side is on.
void MarkCharactersOutsideAreas(GameWorld& world);

// The deletion view of the world's camera and map now.
DeletionView DeletionViewOf(const GameWorld& world);

}  // namespace play
