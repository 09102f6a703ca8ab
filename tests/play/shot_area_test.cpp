// Where shots end without hitting a character: blocks, the deletion areas
// and the map's outer edge.

#include <gtest/gtest.h>

#include "defs/stage_data.h"
#include "play/play_fixture.h"
#include "play/shot_fixture.h"
#include "play/shots/shot_area.h"

namespace play {
namespace {

// A shot of width x height whose top-left is at map dot (x, y).
Shot ShotBox(double x, double y, int32_t width, int32_t height) {
  Shot s = test::FlyingShot(0, 0, 0, 0, 0);
  s.width = width;
  s.height = height;
  s.left = x;
  s.top = y;
  s.RefreshBox();
  return s;
}

TEST(ShotBlocks, CornersOrAGridAgainstTheBlocks) {
  // One solid block at stage (2, 1): map dots x 384 … 415, y 352 … 383.
  auto world = test::WorldFromRows({
      "......",
      "..#...",
      "......",
  });
  struct Case {
    const char* name;
    double x, y;
    int32_t width, height;
    bool passes;
    bool hits;
  };
  const Case cases[] = {
      {"small, corner inside", 376, 344, 16, 16, false, true},
      {"small, just left of it", 367, 360, 16, 16, false, false},
      {"small, just below it", 392, 384, 16, 16, false, false},
      // 96 wide: its corners (352 and 447) miss the block, the point 32 dots in (384) does not.
      {"wide, block between the corners", 352, 360, 96, 16, false, true},
      // 96 high at column 392: rows 320, 352 (in the block), 384 and 415.
      {"tall, block between the corners", 392, 320, 16, 96, false, true},
      // 30 x 30 inside the block's row band but left and right of it.
      {"medium, clear", 340, 356, 30, 30, false, false},
      {"passes blocks", 376, 344, 16, 16, true, false},
      // Partly off the map (above and left of it): no cell there, and no fault.
      {"off the map", -40, -40, 16, 16, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shot s = ShotBox(c.x, c.y, c.width, c.height);
    s.passesBlocks = c.passes;
    EXPECT_EQ(HitsBlock(s, world->map), c.hits);
  }
}

TEST(ShotBlocks, ABlockExemptForTheShotsFactionDoesNotStopIt) {
  defs::StageData stage = test::StageFromRows({"#"});
  stage.blocks[0].exemptFaction = 2;
  test::World world(stage);
  Shot s = ShotBox(328, 328, 16, 16);  // inside the block at map (320, 320)
  s.faction = 2;
  EXPECT_FALSE(HitsBlock(s, world.map));
  s.faction = 1;
  EXPECT_TRUE(HitsBlock(s, world.map));
}

TEST(ShotDeletion, SidesMarginsAndTheMapEdge) {
  // Camera at (1000, 1000), the map 5000 x 5000 dots; shots are 16 x 16.
  const DeletionView view{1000, 1000, 5000, 5000};
  struct Case {
    const char* name;
    defs::StageArea area;
    double x, y;
    bool deleted;
  };
  defs::StageArea none;
  defs::StageArea margin2 = defs::StageArea::AllSides(2);
  const Case cases[] = {
      {"on screen", defs::StageArea::AllSides(0), 1200, 1200, false},
      // Left, margin 0: deleted once camera left ≥ its right (right = x + 15).
      {"left, gone", defs::StageArea::AllSides(0), 984, 1200, true},
      {"left, one dot on screen", defs::StageArea::AllSides(0), 985, 1200, false},
      // Margin 2 blocks: camera left − 64 = 936 ≥ right.
      {"left, inside the margin", margin2, 984, 1200, false},
      {"left, past the margin", margin2, 921, 1200, true},
      // Right: camera left + 640 + margin ≤ its left.
      {"right, gone", defs::StageArea::AllSides(0), 1640, 1200, true},
      {"right, past the margin", margin2, 1704, 1200, true},
      {"right, inside the margin", margin2, 1703, 1200, false},
      // Top and bottom likewise with 480.
      {"top, past the margin", margin2, 1200, 921, true},
      {"top, inside the margin", margin2, 1200, 922, false},
      {"bottom, past the margin", margin2, 1200, 1544, true},
      {"bottom, inside the margin", margin2, 1200, 1543, false},
      // A side that is off never deletes, however far.
      {"side off", none, 100, 1200, false},
      // Touching the map's outer edge deletes, whatever the area says.
      {"map left edge", none, 0, 1200, true},
      {"map bottom edge", none, 1200, 4984, true},
      {"near the map edge", none, 1, 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutsideDeletionArea(ShotBox(c.x, c.y, 16, 16), c.area, view), c.deleted);
  }
}

TEST(ShotDeletion, TheMapEdgeDeletesEvenOnScreen) {
  // The camera at the map's top-left corner: a shot there touches the map edge.
  const DeletionView view{0, 0, 5000, 5000};
  EXPECT_TRUE(OutsideDeletionArea(ShotBox(0, 100, 16, 16), defs::StageArea::AllSides(0), view));
  EXPECT_FALSE(OutsideDeletionArea(ShotBox(10, 100, 16, 16), defs::StageArea::AllSides(0), view));
}

}  // namespace
}  // namespace play
