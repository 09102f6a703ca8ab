#pragma once
// What the game keeps of its progress from one stage to the next, as far as
// the stage engine reads and writes it: the part being played, what a
// cleared stage leaves for the front end (the next part, the walker's cell
// on the world map, where the hero starts the next stage) and hero 1's flow
// changes taken from items, which every later stage applies again.

#include <cstdint>
#include <string>
#include <vector>

#include "flow/flow_record.h"

namespace play {

struct StageProgress {
  int32_t partNumber = 1;  // part of a multi-part stage, from 1

  // Left by the stage-clear command: the next part's number (0: none) and,
  // when the command named a stage file, that name with a final "." (the
  // front end appends the extension).
  int32_t nextPartNumber = 0;
  std::string nextPartFile;

  // The walker on the world map and the map's size in cells (0 while no
  // map is known: the cell is then kept as the command gave it).
  int32_t mapX = 0;
  int32_t mapY = 0;
  int32_t mapFacing = 0;  // 0 down, 1 up, 2 left, 3 right
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;

  // When nextStartOn is 1, the next stage places hero 1 at block column
  // nextStartX, row nextStartY, with the start facing nextStartFacing
  // (0 left, 1 right).
  int32_t nextStartOn = 0;
  int32_t nextStartX = 0;
  int32_t nextStartY = 0;
  int32_t nextStartFacing = 0;

  // The "フローの変更" commands hero 1 took through items, in order.
  std::vector<flow::cFlowCmd> heroFlowChanges;
};

}  // namespace play
