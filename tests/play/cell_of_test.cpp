// The block column or row of a dot coordinate, left of and above the map too.

#include <gtest/gtest.h>

#include "play/units.h"

namespace play {
namespace {

TEST(CellOf, FloorsTheDotAndCountsBlocksOf32) {
  struct Row {
    double dot;
    int32_t cell;
  };
  const Row rows[] = {
      {0.0, 0},
      {-0.0, 0},
      {31.999, 0},
      {32.0, 1},
      {63.5, 1},
      {-0.25, -1},
      {-32.0, -1},
      {-32.5, -2},
      {-33.0, -2},
      {1e9 + 0.5, 31250000},
      {-1e9 - 0.5, -31250001},
      {2147483647.5, 67108863},
      {-2147483647.5, -67108864},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "dot " << row.dot);
    EXPECT_EQ(CellOf(row.dot), row.cell);
  }
}

}  // namespace
}  // namespace play
