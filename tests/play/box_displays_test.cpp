// The colour a hero's box display is drawn in: where the palette cycles its
// groups itself the group's first entry, else the entry the display's own
// counter of drawings selects.

#include <gtest/gtest.h>

#include "play/box_displays.h"

namespace play {
namespace {

TEST(BoxDisplays, TheColourStepsThroughItsGroupUnlessThePaletteCyclesIt) {
  struct Row {
    int8_t group;
    int32_t drawings;  // this drawing included
    bool cycles;
    int entry;
  };
  const Row rows[] = {
      {0, 1, false, 208}, {0, 8, false, 208},  {0, 9, false, 209},  {0, 32, false, 211},
      {0, 33, false, 208}, {7, 17, false, 238}, {7, 17, true, 236},  {3, 32, true, 220},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "group " << int{row.group} << ", drawing " << row.drawings
                                    << (row.cycles ? ", cycling" : ""));
    BoxDisplay entry;
    entry.mode = kBoxFilled;
    entry.colourGroup = row.group;
    entry.drawings = row.drawings;
    EXPECT_EQ(BoxDisplayColour(entry, row.cycles), row.entry);
  }
}

}  // namespace
}  // namespace play
