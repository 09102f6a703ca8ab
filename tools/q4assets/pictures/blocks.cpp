// The block chip sheet: ground, bricks, ladder, spikes, conveyors, a spring
// and further blocks for the stages, with bevelled edges so that neighbouring blocks read apart.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/chip_sheet.h"

namespace assets {
namespace {

// Scattered specks, the same on every build.
void Specks(Canvas& c, int x, int y, int top, uint8_t colour, int seed) {
  // px stays within 2 to 29 and py within `top` to 29, so a speck two pixels wide never leaves the
  // 32-pixel chip. Seed 1 with top 10 puts the first speck at (9, 15).
  for (int i = 0; i < 9; ++i) {
    int px = (seed * 7 + i * 13) % 28 + 2, py = (seed * 5 + i * 11) % (30 - top) + top;
    c.Rect(x + px, y + py, 2, 1, colour);
  }
}

// Painted from back to front: earth, specks, then the grass, whose eight blades hang down to row
// 11 and may cover specks that start at row 10.
void Ground(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 32, Shade(1, 5), Shade(1, 7), Shade(1, 3));
  Specks(c, x, y, 10, Shade(1, 3), 1);
  c.Rect(x, y, 32, 8, Shade(4, 8));
  c.Rect(x, y, 32, 2, Shade(4, 12));
  for (int i = 0; i < 32; i += 4) c.Triangle(x + i, y + 7, x + i + 4, y + 7, x + i + 2, y + 11, Shade(4, 6));
}

void Brick(Canvas& c, int x, int y) {
  c.Rect(x, y, 32, 32, Shade(0, 3));  // mortar
  for (int row = 0; row < 4; ++row) {
    // Odd rows start half a brick to the left, so their joints fall between those of the even
    // rows.
    const int shift = row % 2 ? -8 : 0;
    for (int col = shift; col < 32; col += 16) {
      // Cuts bricks at the chip's edges. In an odd row the pieces span 0 to 7, 8 to 23 and 24 to
      // 32; the last 8 pixels and the first 7 of the next chip join into one full brick of 15.
      const int left = col < 0 ? 0 : col, right = col + 15 > 32 ? 32 : col + 15;
      c.Bevel(x + left, y + row * 8, right - left, 7, Shade(0, 8), Shade(0, 11), Shade(0, 5));
    }
  }
}

void Ladder(Canvas& c, int x, int y) {
  c.Rect(x + 5, y, 4, 32, Shade(1, 7));
  c.Rect(x + 23, y, 4, 32, Shade(1, 7));
  c.Rect(x + 5, y, 1, 32, Shade(1, 10));
  c.Rect(x + 23, y, 1, 32, Shade(1, 10));
  // Rungs at 4, 12, 20 and 28 keep the same spacing of 8 across the seam when ladder chips are
  // stacked.
  for (int rung = 4; rung < 32; rung += 8) {
    c.Rect(x + 9, y + rung, 14, 3, Shade(1, 8));
    c.Rect(x + 9, y + rung + 2, 14, 1, Shade(1, 5));
  }
  c.Outline(x, y, 32, 32, Shade(1, 2));
}

void Spikes(Canvas& c, int x, int y) {
  c.Bevel(x, y + 24, 32, 8, Grey(7), Grey(10), Grey(4));
  for (int i = 0; i < 4; ++i) {
    c.Triangle(x + i * 8, y + 24, x + i * 8 + 8, y + 24, x + i * 8 + 4, y + 4, Grey(9));
    // Repaints the right half of the spike in a darker grey, so it must follow the full triangle.
    c.Triangle(x + i * 8 + 4, y + 24, x + i * 8 + 8, y + 24, x + i * 8 + 4, y + 4, Grey(6));
    c.Rect(x + i * 8 + 4, y + 4, 1, 3, kWhite);
  }
  // Covers only the 24 rows above the base.
  c.Outline(x, y, 32, 24, Grey(2));
}

// Uses the same earth colours as Ground, so the two match when stacked; a different seed and a
// higher top vary the specks.
void Dirt(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 32, Shade(1, 5), Shade(1, 7), Shade(1, 3));
  Specks(c, x, y, 2, Shade(1, 3), 4);
}

void Stone(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 32, Grey(8), Grey(12), Grey(4));
  // The inner bevel swaps the light and dark edge tones of the outer one, which makes the centre
  // look sunken.
  c.Bevel(x + 6, y + 6, 20, 20, Grey(9), Grey(6), Grey(11));
}

void Bonus(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 32, Shade(2, 9), Shade(2, 13), Shade(1, 5));
  c.OutlinedText(x + 11, y + 7, "?", 2, kWhite, Shade(1, 4), 1);
  // Counts through the corners in two bits: the remainder picks left or right, the quotient top or
  // bottom. Corner 3 lands at (26, 26).
  for (int corner = 0; corner < 4; ++corner) c.Rect(x + 4 + corner % 2 * 22, y + 4 + corner / 2 * 22, 2, 2, Shade(1, 4));
}

void Ice(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 32, Shade(6, 12), Shade(6, 15), Shade(7, 8));
  c.Line(x + 6, y + 24, x + 20, y + 8, Shade(6, 15));
  c.Line(x + 12, y + 26, x + 24, y + 14, Shade(6, 14));
}

// Paints only the top ten rows and leaves the rest of the cell as it was.
void Plank(Canvas& c, int x, int y) {
  c.Bevel(x, y, 32, 10, Shade(1, 8), Shade(1, 11), Shade(1, 4));
  c.Rect(x + 15, y + 2, 1, 6, Shade(1, 4));
  c.Rect(x + 4, y + 4, 2, 2, Grey(3));
  c.Rect(x + 26, y + 4, 2, 2, Grey(3));
}

void Water(Canvas& c, int x, int y) {
  c.Rect(x, y, 32, 32, Shade(7, 8));
  // The wave repeats every 8 pixels and is at row 3 on both sides of the chip, so the surface runs
  // on across neighbours.
  for (int wave = 0; wave < 32; wave += 8) {
    c.Line(x + wave, y + 3, x + wave + 4, y + 1, Shade(6, 14));
    c.Line(x + wave + 4, y + 1, x + wave + 8, y + 3, Shade(6, 14));
  }
  c.Rect(x, y + 20, 32, 12, Shade(7, 6));
}

void Lava(Canvas& c, int x, int y) {
  c.Rect(x, y, 32, 32, Shade(0, 9));
  c.Rect(x, y + 16, 32, 16, Shade(0, 7));
  // Blobs alternate between rows 6 and 16, one set in the bright upper half and one at the darker
  // lower half.
  for (int i = 0; i < 4; ++i) c.Ellipse(x + 4 + i * 8, y + 6 + (i % 2) * 10, 3, 2, Shade(2, 12));
}

void DoorBlock(Canvas& c, int x, int y) {
  c.Rect(x + 2, y, 28, 32, Shade(1, 6));
  c.Ellipse(x + 16, y + 6, 13, 8, Shade(1, 6));
  for (int plank = 8; plank < 30; plank += 7) c.Rect(x + plank, y + 2, 1, 30, Shade(1, 4));
  c.Disc(x + 23, y + 18, 2, Shade(2, 11));
  c.Outline(x, y, 32, 32, Shade(1, 2));
}

// A conveyor belt: a dark belt over two rollers, its chevrons pointing the
// way it carries (`way` −1 left, 1 right).
void Belt(Canvas& c, int x, int y, int way) {
  c.Bevel(x, y, 32, 32, Grey(5), Grey(8), Grey(2));
  c.Rect(x + 1, y + 3, 30, 12, Grey(3));
  for (int roller = 0; roller < 2; ++roller) {
    c.Disc(x + 8 + roller * 16, y + 23, 5, Grey(9));
    c.Disc(x + 8 + roller * 16, y + 23, 2, Grey(4));
  }
  for (int chevron = 0; chevron < 3; ++chevron) {
    // The offset keeps both directions in the same columns: the first chevron spans 7 to 11 either
    // way, with its tip at 11 for right and at 7 for left.
    const int tipX = x + 7 + chevron * 9 + (way > 0 ? 4 : 0), backX = tipX - way * 4;
    c.Line(backX, y + 5, tipX, y + 9, Shade(2, 12));
    c.Line(tipX, y + 9, backX, y + 13, Shade(2, 12));
  }
}
// These wrappers fix the direction, giving the belts the same parameters as the other drawers in
// the ChipSheet list.
void BeltLeft(Canvas& c, int x, int y) { Belt(c, x, y, -1); }
void BeltRight(Canvas& c, int x, int y) { Belt(c, x, y, 1); }

// A spring pad: a red cap on a coil in a steel frame.
void Spring(Canvas& c, int x, int y) {
  c.Bevel(x, y + 24, 32, 8, Grey(7), Grey(11), Grey(3));
  // Each turn slopes up two pixels to the right and sits four above the last, filling the gap
  // between base and cap.
  for (int turn = 0; turn < 4; ++turn) c.Line(x + 8, y + 22 - turn * 4, x + 24, y + 20 - turn * 4, Grey(12));
  c.Bevel(x + 3, y, 26, 7, Shade(0, 9), Shade(0, 12), Shade(0, 5));
}

// Constructing this constant only stores the path and the function in Pictures(); the sheet is
// drawn when that entry's draw is called.
const RegisterPicture kBlocks(kBlockSheet, [] {
  return ChipSheet({Ground, Brick, Ladder, Spikes, Dirt, Stone, Bonus, Ice, Plank, Water, Lava, DoorBlock, BeltLeft, BeltRight, Spring});
});

}  // namespace
}  // namespace assets
