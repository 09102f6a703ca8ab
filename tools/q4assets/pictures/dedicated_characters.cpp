// Dedicated character bitmaps: the boss in 64 × 64 cells and a signboard in
// 32 × 32 cells, laid out like one band of the character sheet.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/chara_band.h"

namespace assets {
namespace {

// The boss: a horned stone golem with glowing eyes and heavy fists.
void Boss(Canvas& c, int x, int y, int cell) {
  const Pose p = PoseOfCell(cell);
  const int bx = x + p.lean * 2, by = y + p.bob * 2;
  const uint8_t rock = Shade(11, 5), light = Shade(11, 8), dark = Shade(11, 3);
  // Legs.
  c.Rect(bx + 18 + p.step * 4, y + 50, 10, 12, dark);
  c.Rect(bx + 38 - p.step * 4, y + 50, 10, 12, dark);
  c.Rect(bx + 16 + p.step * 4, y + 58, 14, 6, Shade(1, 3));
  c.Rect(bx + 36 - p.step * 4, y + 58, 14, 6, Shade(1, 3));
  // Body and head in one hulk.
  c.Ellipse(bx + 33, by + 36, 22, 17, rock);
  c.Ellipse(bx + 28, by + 30, 13, 9, light);
  c.Ellipse(bx + 28, by + 18, 14, 12, rock);
  c.Triangle(bx + 17, by + 12, bx + 8, by + 0, bx + 22, by + 8, Grey(13));  // horns
  c.Triangle(bx + 36, by + 9, bx + 44, by + 0, bx + 40, by + 13, Grey(13));
  if (p.hurt) {
    c.Line(bx + 18, by + 14, bx + 24, by + 20, kBlack);
    c.Line(bx + 18, by + 20, bx + 24, by + 14, kBlack);
  } else {
    c.Ellipse(bx + 21, by + 17, 3, 2, Shade(2, 14));
    c.Ellipse(bx + 31, by + 17, 3, 2, Shade(2, 14));
  }
  c.Rect(bx + 19, by + 24, 14, 3, dark);  // mouth
  for (int tooth = 0; tooth < 3; ++tooth) c.Rect(bx + 21 + tooth * 4, by + 24, 2, 2, kWhite);
  c.Line(bx + 40, by + 30, bx + 46, by + 44, dark);  // cracks
  c.Line(bx + 30, by + 44, bx + 36, by + 50, dark);
  // Fists: raised, swung forward or hanging.
  const int fistX = p.arm == 1 ? bx + 2 : p.arm == 3 ? bx + 52 : bx + 10;
  const int fistY = p.arm == 2 ? by + 4 : by + 36;
  c.Disc(fistX + 4, fistY + 4, 7, light);
  c.Disc(fistX + 4, fistY + 4, 4, rock);
  c.Outline(x, y, 64, 64, kBlack);
}

// A wooden signboard on a post with an exclamation mark.
void Sign(Canvas& c, int x, int y, int) {
  c.Rect(x + 14, y + 18, 4, 14, Shade(1, 5));
  c.Bevel(x + 3, y + 3, 26, 18, Shade(1, 8), Shade(1, 11), Shade(1, 4));
  c.OutlinedText(x + 14, y + 5, "!", 2, kWhite, Shade(1, 3), 1);
  c.Outline(x, y, 32, 32, Shade(1, 2));
}

const RegisterPicture kBoss("bmp\\chara_sp\\Boss.bmp", [] { return CharaBand(64, Boss); });
const RegisterPicture kSign("bmp\\chara_sp\\Sign.bmp", [] { return CharaBand(32, Sign); });

}  // namespace
}  // namespace assets
