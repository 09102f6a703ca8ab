// The shot sheet: the hero's energy ball, fire, an arrow, a star, a large
// orb, a needle, a bubble and the boss's flame. A shot's box is 16 × 16 dots
// at scale 1 and its chip is drawn centred on it, so each picture keeps to
// the middle of its cell.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/chip_sheet.h"

namespace assets {
namespace {

void EnergyBall(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 16, 7, Shade(6, 7));
  c.Disc(x + 16, y + 16, 5, Shade(6, 12));
  c.Disc(x + 15, y + 15, 2, kWhite);
}

void Fire(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 18, 6, Shade(0, 9));
  c.Triangle(x + 10, y + 18, x + 22, y + 18, x + 17, y + 7, Shade(0, 9));
  c.Disc(x + 16, y + 19, 4, Shade(1, 12));
  c.Disc(x + 16, y + 20, 2, Shade(2, 14));
}

void Arrow(Canvas& c, int x, int y) {
  c.Rect(x + 10, y + 15, 14, 2, Shade(1, 6));
  c.Triangle(x + 8, y + 16, x + 13, y + 12, x + 13, y + 20, Grey(10));
  c.Line(x + 22, y + 13, x + 25, y + 15, Shade(0, 10));
  c.Line(x + 22, y + 18, x + 25, y + 16, Shade(0, 10));
}

void Star(Canvas& c, int x, int y) {
  c.Triangle(x + 16, y + 8, x + 13, y + 15, x + 19, y + 15, Shade(2, 12));
  c.Triangle(x + 8, y + 14, x + 24, y + 14, x + 16, y + 19, Shade(2, 12));
  c.Triangle(x + 16, y + 17, x + 11, y + 24, x + 14, y + 15, Shade(2, 12));
  c.Triangle(x + 16, y + 17, x + 21, y + 24, x + 18, y + 15, Shade(2, 12));
}

void Orb(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 16, 8, Shade(10, 6));
  c.Ring(x + 16, y + 16, 8, 1, Shade(10, 12));
  c.Disc(x + 14, y + 14, 3, Shade(10, 14));
}

void Needle(Canvas& c, int x, int y) {
  c.Rect(x + 9, y + 15, 15, 2, Grey(12));
  c.Rect(x + 22, y + 14, 2, 4, Grey(7));
}

void Bubble(Canvas& c, int x, int y) {
  c.Ring(x + 16, y + 16, 6, 1, Shade(6, 13));
  c.Rect(x + 13, y + 13, 2, 2, kWhite);
}

void BossFlame(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 16, 8, Shade(11, 6));
  c.Disc(x + 16, y + 16, 6, Shade(11, 10));
  c.Disc(x + 16, y + 16, 3, Shade(0, 14));
}

const RegisterPicture kShots(kShotSheet,
                             [] { return ChipSheet({EnergyBall, Fire, Arrow, Star, Orb, Needle, Bubble, BossFlame}); });

}  // namespace
}  // namespace assets
