// Characters against the block grid: landing, ceilings, walls, deadly cells,
// edge sampling of larger characters, and the block map itself.

#include <gtest/gtest.h>

#include <cmath>

#include "play/play_fixture.h"

namespace play {
namespace {

using test::CharaAt;
using test::StageFromRows;
using test::World;

// Four open rows above a floor in row 4.
const std::vector<std::string> kPit = {
    "........",
    "........",
    "........",
    "........",
    "########",
};

TEST(Blocks, AFallingWalkerLandsOnTheLastDotRowAboveTheFloor) {
  for (int level : {1, 3, 10, 13}) {
    SCOPED_TRACE(level);
    World w(StageFromRows(kPit, level));
    Character c = CharaAt(64, 0);
    bool landed = false;
    // The bound grows with the level because a higher level needs more sub-steps for the same
    // fall; it also ends the loop if the landing never comes.
    for (int i = 0; i < 400 * level && !landed; ++i) {
      test::Step(w, c);
      landed = c.pushedBottom;
    }
    ASSERT_TRUE(landed);
    // Row 4 of the stage is the floor: the bottom edge rests on the last dot
    // row of row 3.
    EXPECT_EQ(DotInBlock(c.bottom), 31);
    // Rows and columns of a character are counted in the map, which has a margin around the stage,
    // so kMapMargin is added to the stage's row.
    EXPECT_EQ(c.RowBottom(), kMapMargin + 3);
    EXPECT_EQ(c.airCount, 0);
    EXPECT_FALSE(c.falling);
    EXPECT_GE(c.floorBlock, 0);
    // Standing: gravity presses it onto the floor again and again; it stays
    // on its row and never starts to fall.
    int landings = 0;
    for (int s = 0; s < 10 * w.physics->speed().subSteps; ++s) {
      test::Step(w, c);
      // The flag is added up as 0 or 1. A standing character need not be pushed in every sub-step,
      // so only a minimum is asked for below.
      landings += c.pushedBottom;
      EXPECT_EQ(c.RowBottom(), kMapMargin + 3);
      EXPECT_FALSE(c.falling);
    }
    EXPECT_GE(landings, 3);
  }
}

TEST(Blocks, AWalkerOverAGapFallsAfterTheFallDelay) {
  World w(StageFromRows({"....", "....", "...."}, 2));
  Character c = CharaAt(32, 0);
  const int delay = w.physics->speed().fallDelay;
  // One step fewer than the delay, which must still count as standing; the single step after the
  // loop completes the delay and starts the fall.
  for (int i = 1; i < delay; ++i) test::Step(w, c);
  EXPECT_FALSE(c.falling);
  test::Step(w, c);
  EXPECT_TRUE(c.falling);
  EXPECT_EQ(c.airCount, delay);
}

TEST(Blocks, ARisingCharacterStopsUnderACeiling) {
  const std::vector<std::string> rows = {
      "########",
      "........",
      "........",
      "........",
  };
  for (int level : {1, 3, 10, 15}) {
    SCOPED_TRACE(level);
    World w(StageFromRows(rows, level));
    Character c = CharaAt(64, 70);
    // The upward speed is given once and then left to gravity. The top starts at 70 and has to
    // rise to 32, the first dot below the ceiling row.
    c.moveY = -w.physics->speed().maxSpeed;
    bool hit = false;
    for (int i = 0; i < 100 * level && !hit; ++i) {
      test::Step(w, c);
      hit = c.pushedTop;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(DotInBlock(c.top), 0);  // the top edge just below the ceiling
    EXPECT_EQ(c.RowTop(), kMapMargin + 1);
    EXPECT_TRUE(c.ceilingHit);
    // The upward speed is gone after the bump; at most one sub-step of gravity may already pull
    // downwards.
    EXPECT_LE(c.moveY, w.physics->speed().gravity);
  }
}

TEST(Blocks, WallsStopAWalkerOnTheirBoundary) {
  const std::vector<std::string> rows = {
      "#......#",
      "#......#",
      "########",
  };
  for (int level : {1, 3, 10, 12}) {
    SCOPED_TRACE(level);
    World w(StageFromRows(rows, level));
    Character right = CharaAt(100, 32);
    Character left = CharaAt(100, 32);
    for (int i = 0; i < 200 * level; ++i) {
      // The velocity is requested again before each step, so the walkers keep pressing against
      // their walls after reaching them.
      right.moveX = w.physics->speed().maxSpeed;
      left.moveX = -w.physics->speed().maxSpeed;
      test::Step(w, right);
      test::Step(w, left);
    }
    EXPECT_TRUE(right.pushedRight);
    // Walls fill columns 0 and 7. The right edge rests on the last dot of column 6, the left edge
    // on the first dot of column 1.
    EXPECT_EQ(DotInBlock(right.right), 31);
    EXPECT_EQ(right.ColumnRight(), kMapMargin + 6);
    EXPECT_TRUE(left.pushedLeft);
    EXPECT_EQ(DotInBlock(left.left), 0);
    EXPECT_EQ(left.ColumnLeft(), kMapMargin + 1);
  }
}

TEST(Blocks, TheSpeedClampKeepsFastWalkersOutOfThinWalls) {
  // Levels 1..10 allow 6 dots per sub-step: a one-block wall always holds.
  World w(StageFromRows({"....#...", "....#...", "########"}, 1));
  Character c = CharaAt(0, 32);
  for (int i = 0; i < 100; ++i) {
    // Taken as it is, a step of 1000 would jump over the wall, which is 32 dots wide. Cut to 6
    // dots, it cannot skip the wall between two checks.
    c.moveX = 1000;
    test::Step(w, c);
  }
  EXPECT_LT(c.right, (kMapMargin + 4) * kBlockDots);
}

TEST(Blocks, DeadlyCellsKillHeroesAndAreSolidForOthers) {
  const std::vector<std::string> rows = {"........", "........", "XXXXXXXX"};
  World w(StageFromRows(rows, 1));
  for (bool hero : {true, false}) {
    SCOPED_TRACE(hero);
    Character c = CharaAt(64, 0, hero);
    int result = kResolved;
    // The parts of a step are called one by one to see what ResolveBlocksY answers. The loop ends
    // at the first contact, whether deadly or not.
    for (int i = 0; i < 200 && result == kResolved && !c.pushedBottom; ++i) {
      c.pushedBottom = false;
      w.physics->ApplyGravity(c);
      w.physics->MoveY(c);
      result = w.physics->ResolveBlocksY(c);
    }
    EXPECT_EQ(result, hero ? kDies : kResolved);
    // A deadly cell pushes the hero back like a solid one; the difference lies in the result
    // alone.
    EXPECT_TRUE(c.pushedBottom);
  }
}

TEST(Blocks, FlyersThroughBlocksIgnoreThemAndFlyersThatDieAtBlocksDie) {
  World w(StageFromRows({"..#.....", "..#.....", "..#....."}, 1));
  Character through = CharaAt(0, 32, false, kFlyThrough);
  Character dying = CharaAt(0, 32, false, kFlyDie);
  int throughResult = kResolved, dyingResult = kResolved;
  for (int i = 0; i < 30; ++i) {
    through.moveX = dying.moveX = 6;
    w.physics->MoveX(through);
    // Results are gathered with |= so that one wrong answer on the way is not covered by later
    // ones. The other flyer is no longer tested once it has died, which keeps its result.
    throughResult |= w.physics->ResolveBlocksX(through);
    w.physics->MoveX(dying);
    if (dyingResult == kResolved) dyingResult = w.physics->ResolveBlocksX(dying);
  }
  EXPECT_EQ(throughResult, kResolved);
  // The left edge has passed column 2, so the flyer went all the way through the wall and is not
  // stuck inside it.
  EXPECT_GT(through.left, (kMapMargin + 3) * kBlockDots);
  EXPECT_EQ(dyingResult, kDies);
}

TEST(Blocks, EdgesOfALargerCharacterAreSampledAtScalePlusOnePoints) {
  // A scale-2 character (64 x 64) whose left edge passes a single block at
  // its middle height: the middle sample (top + 31) must find it.
  const std::vector<std::string> rows = {
      "........",
      "..#.....",
      "........",
      "........",
  };
  World w(StageFromRows(rows, 1));
  Character c = CharaAt(100, 16, false, kFlyStop);
  c.SetScale(2);
  // Writing left directly moves one edge only; RefreshBox brings the rest of the box in line
  // before the first move.
  c.left = (kMapMargin + 3) * kBlockDots + 4;
  c.RefreshBox();
  // The left edge covers stage dots 16..79 in height, and the block lies at 32..63. Samples at the
  // two ends, 16 and 79, miss it; 47 finds it. Twenty steps of 2 dots from 4 dots beside the block
  // would take the edge beyond it if the sample were missing.
  for (int i = 0; i < 20; ++i) {
    c.moveX = -2;
    w.physics->MoveX(c);
    w.physics->ResolveBlocksX(c);
  }
  EXPECT_TRUE(c.pushedLeft);
  EXPECT_EQ(c.ColumnLeft(), kMapMargin + 3);
  EXPECT_EQ(DotInBlock(c.left), 0);
}

TEST(BlockMap, StrideIsTheNextPowerOfTwoOfTheWidthWithMargins) {
  struct Case {
    int width;
    int stride;
  };
  // The margins add 20 columns. Width 12 gives 32 and fits exactly, 13 gives 33 and needs 64;
  // likewise 44 gives 64 and 45 gives 65, which needs 128.
  for (const Case& k : {Case{1, 32}, Case{12, 32}, Case{13, 64}, Case{44, 64}, Case{45, 128}, Case{500, 1024}}) {
    SCOPED_TRACE(k.width);
    defs::StageData stage;
    stage.width = k.width;
    stage.height = 3;
    BlockMap map;
    map.Build(stage);
    EXPECT_EQ(map.stride(), k.stride);
    // Height 3 and the same margins make 23 rows, which are not rounded up.
    EXPECT_EQ(map.size(), static_cast<size_t>(23 * k.stride));
    // Dots are divided by 32 and the remainders 5 and 31 dropped, giving column 33 and row 11; the
    // index is the column plus the row times the stride.
    EXPECT_EQ(map.IndexAt(33 * 32 + 5, 11 * 32 + 31), 33 + (11LL * k.stride));
  }
}

TEST(BlockMap, DamagedSizesBuildAnEmptyMapInsteadOfOverflowing) {
  defs::StageData stage;
  stage.width = INT32_MIN;
  stage.height = -5;
  BlockMap map;
  map.Build(stage);
  // Negative sizes count as 0, so only the margins of 10 on either side are left.
  EXPECT_EQ(map.columns(), 20);
  EXPECT_EQ(map.rows(), 20);
}

// The edge tests read the kinds the map keeps beside its cells: a block put
// or cleared during play must reach them.
TEST(BlockMap, BlocksPutAndClearedDuringPlayReachTheEdgeTests) {
  defs::StageData stage = StageFromRows({"#.."});
  BlockMap map;
  map.Build(stage);
  // Copied out of the stage, so it can be changed and put elsewhere without touching the original
  // block.
  const defs::BlockData solid = stage.blocks[0];
  defs::BlockData exempt = solid;
  exempt.exemptFaction = 2;
  map.ClearBlock(kMapMargin, kMapMargin);
  map.SetBlock(kMapMargin + 1, kMapMargin, solid);
  map.SetBlock(kMapMargin + 2, kMapMargin, exempt);
  struct Row {
    int32_t column;
    int32_t faction;
    int8_t kind;
  };
  for (const Row& row : {Row{0, 0, kPassable}, Row{1, 0, kSolid}, Row{2, 0, kSolid}, Row{2, 2, kPassable}}) {
    SCOPED_TRACE(testing::Message() << "column " << row.column << ", faction " << row.faction);
    const long long index = map.IndexOf(kMapMargin + row.column, kMapMargin);
    // KindAt answers by index and KindFor from the cell itself. Both have to agree after every
    // change, for an exempt faction too.
    EXPECT_EQ(map.KindAt(index, row.faction), row.kind);
    EXPECT_EQ(map.KindFor(map.Cell(index), row.faction), row.kind);
  }
}

struct FixedAnswer : AppearanceTest {
  bool answer = false;
  // Counts the calls, so a test can prove that a question was not asked at all.
  int asked = 0;
  bool Holds(const std::vector<flow::cCond>&, int8_t) override {
    ++asked;
    return answer;
  }
};

TEST(BlockMap, ExemptFactionAndAppearanceConditions) {
  defs::StageData stage = StageFromRows({"###"});
  stage.blocks[0].exemptFaction = 3;
  // One default condition is enough: FixedAnswer does not look at it, but a block without
  // conditions would not be asked about.
  stage.blocks[1].appearConditions.resize(1);
  stage.blocks[2].appearConditions.resize(1);
  stage.blocks[2].appearLatch = 1;
  BlockMap map;
  map.Build(stage);
  FixedAnswer oracle;
  map.SetAppearanceTest(&oracle);
  // Stage column 0 and row 0 lie at 10 and 10 in the map.
  BlockCell& exempt = map.Cell(map.IndexOf(10, 10));
  BlockCell& conditional = map.Cell(map.IndexOf(11, 10));
  BlockCell& latched = map.Cell(map.IndexOf(12, 10));
  EXPECT_EQ(map.KindFor(exempt, 3), kPassable);
  EXPECT_EQ(map.KindFor(exempt, 2), kSolid);
  EXPECT_EQ(map.KindFor(conditional, 1), kPassable);
  EXPECT_EQ(map.KindFor(latched, 1), kPassable);
  oracle.answer = true;
  EXPECT_EQ(map.KindFor(conditional, 1), kSolid);
  EXPECT_EQ(map.KindFor(latched, 1), kSolid);
  oracle.answer = false;
  EXPECT_EQ(map.KindFor(conditional, 1), kPassable);  // follows its conditions
  // The latched block was solid once while the answer was true. The count is saved here to show
  // that its next answer comes from the latch and not from another question.
  const int asked = oracle.asked;
  EXPECT_EQ(map.KindFor(latched, 1), kSolid);  // latched: stays on without asking
  EXPECT_EQ(oracle.asked, asked);
}

// Cells that hold for some only (an exempt faction, appearance conditions)
// in one edge with plain ones: a wall whose lower cell is such a cell
// beside an empty one above it, and a floor with such a cell beside a gap.
TEST(Blocks, EdgesWithCellsThatHoldForSomeOnly) {
  struct Case {
    const char* name;
    uint8_t exemptFaction;
    bool conditional;
    bool holds;
    bool stops;
  };
  const Case cases[] = {
      {"plain", kNoExemptFaction, false, false, true},
      {"exempt for the character's faction", 1, false, false, false},
      {"exempt for another faction", 2, false, false, true},
      {"conditions that do not hold", kNoExemptFaction, true, false, false},
      {"conditions that hold", kNoExemptFaction, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    defs::StageData stage = StageFromRows({
        "........",
        "....#...",
        "........",
        "##.#####",
    });
    for (auto& block : stage.blocks) {
      // The two cells under test: the lower wall cell in column 4, and the floor cell right of the
      // gap in column 2. The other blocks stay plain.
      const bool special = (block.column == 4 && block.row == 1) || (block.column == 3 && block.row == 3);
      if (!special) continue;
      block.exemptFaction = k.exemptFaction;
      if (k.conditional) block.appearConditions.resize(1);
    }
    World w(stage);
    FixedAnswer oracle;
    oracle.answer = k.holds;
    w.map.SetAppearanceTest(&oracle);

    Character flyer = CharaAt(64, 16, false, kFlyStop);  // rows 0 and 1
    // Forty steps of 2 dots take the right edge from 95 to 175, which is column 5, if the cell
    // lets the flyer pass. Otherwise it stays at 127, the last dot of column 3.
    for (int i = 0; i < 40; ++i) {
      flyer.moveX = 2;
      w.physics->MoveX(flyer);
      w.physics->ResolveBlocksX(flyer);
    }
    if (k.stops) {
      EXPECT_EQ(flyer.ColumnRight(), kMapMargin + 3);
      EXPECT_EQ(DotInBlock(flyer.right), 31);
    } else {
      EXPECT_GT(flyer.ColumnRight(), kMapMargin + 4);
    }

    // The walker covers dots 80..111, thus columns 2 and 3. Over the gap nothing holds it, so
    // landing depends on the special cell alone.
    Character walker = CharaAt(80, 0);  // over the gap and the cell beside it
    bool landed = false;
    for (int i = 0; i < 60 && !landed; ++i) {
      test::Step(w, walker);
      landed = walker.pushedBottom;
    }
    EXPECT_EQ(landed, k.stops);
    if (k.stops) {
      // The floor block must be the cell that carries the walker, not the empty one under its left
      // side.
      EXPECT_EQ(walker.floorBlock, w.map.IndexOf(kMapMargin + 3, kMapMargin + 3));
    }
  }
}

TEST(BlockMap, PlainKindsAnswerOnlyPlainCellsInsideTheMap) {
  defs::StageData stage = StageFromRows({"#X#."});
  stage.blocks[2].exemptFaction = 1;
  BlockMap map;
  map.Build(stage);
  // The index of map column 0 in the stage's row; adding kMapMargin leads to the first stage cell.
  const long long row = map.IndexOf(0, kMapMargin);
  EXPECT_EQ(map.PlainKindAt(row + kMapMargin), kSolid);
  EXPECT_EQ(map.PlainKindAt(row + kMapMargin + 1), kDeadly);
  // The plain answer takes no faction, so a cell with an exempt one cannot be settled here and is
  // reported as special. Indexes just outside the map get the same answer, which makes it the mark
  // for every case that needs a closer look.
  EXPECT_EQ(map.PlainKindAt(row + kMapMargin + 2), BlockMap::kSpecialCell);
  EXPECT_EQ(map.PlainKindAt(row + kMapMargin + 3), kPassable);
  EXPECT_EQ(map.PlainKindAt(-1), BlockMap::kSpecialCell);
  EXPECT_EQ(map.PlainKindAt(static_cast<long long>(map.size())), BlockMap::kSpecialCell);
}

}  // namespace
}  // namespace play
