// The item sheet: coin, heart, extra life and a few more pick-ups.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/chip_sheet.h"

namespace assets {
namespace {

// The face is one pixel left of the rim and one narrower, so the dark rim shows mainly on the
// right, as thickness.
void Coin(Canvas& c, int x, int y) {
  c.Ellipse(x + 16, y + 16, 10, 12, Shade(1, 7));
  c.Ellipse(x + 15, y + 16, 9, 11, Shade(2, 11));
  c.Ellipse(x + 15, y + 16, 6, 8, Shade(2, 9));
  c.Rect(x + 14, y + 10, 3, 12, Shade(2, 13));
  c.Rect(x + 10, y + 8, 2, 4, kWhite);
  c.Outline(x, y, 32, 32, Shade(1, 3));
}

// The triangle's top edge runs from x + 5 to x + 27, the full width of the two discs, so the sides
// continue without a step.
void Heart(Canvas& c, int x, int y) {
  c.Disc(x + 11, y + 12, 6, Shade(0, 10));
  c.Disc(x + 21, y + 12, 6, Shade(0, 10));
  c.Triangle(x + 5, y + 14, x + 27, y + 14, x + 16, y + 27, Shade(0, 10));
  c.Disc(x + 10, y + 11, 2, Shade(0, 14));
  c.Outline(x, y, 32, 32, Shade(0, 3));
}

void ExtraLife(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 12, 9, Shade(8, 9));  // the hero's helmet
  c.Ellipse(x + 12, y + 13, 5, 4, Shade(1, 13));
  c.Rect(x + 9, y + 11, 2, 3, kBlack);
  c.Triangle(x + 15, y + 4, x + 26, y + 1, x + 20, y + 7, Shade(0, 10));
  // Only the top 24 rows are outlined here; the label comes afterwards with an outline of its own.
  c.Outline(x, y, 32, 24, kBlack);
  c.OutlinedText(x + 3, y + 23, "1UP", 1, Shade(4, 13), kBlack, 1);
}

void Star(Canvas& c, int x, int y) {
  c.Triangle(x + 16, y + 2, x + 11, y + 14, x + 21, y + 14, Shade(2, 11));
  c.Triangle(x + 2, y + 12, x + 30, y + 12, x + 16, y + 21, Shade(2, 11));
  c.Triangle(x + 16, y + 18, x + 6, y + 29, x + 12, y + 14, Shade(2, 11));
  c.Triangle(x + 16, y + 18, x + 26, y + 29, x + 20, y + 14, Shade(2, 11));
  c.Rect(x + 13, y + 13, 2, 4, kBlack);
  c.Rect(x + 18, y + 13, 2, 4, kBlack);
  c.Outline(x, y, 32, 32, Shade(1, 4));
}

void Key(Canvas& c, int x, int y) {
  c.Ring(x + 10, y + 16, 7, 3, Shade(2, 10));
  // The shaft starts inside the ring's right edge so that the two join.
  c.Rect(x + 16, y + 15, 13, 3, Shade(2, 10));
  c.Rect(x + 22, y + 18, 2, 5, Shade(2, 10));
  c.Rect(x + 27, y + 18, 2, 4, Shade(2, 10));
  c.Outline(x, y, 32, 32, Shade(1, 4));
}

void Potion(Canvas& c, int x, int y) {
  c.Rect(x + 13, y + 4, 6, 7, Shade(6, 13));
  c.Rect(x + 12, y + 3, 8, 3, Shade(1, 6));
  c.Disc(x + 16, y + 19, 9, Shade(6, 13));
  // The liquid sits lower than the glass disc and is narrower, which leaves glass visible above
  // and around it.
  c.Ellipse(x + 16, y + 21, 8, 6, Shade(8, 10));
  c.Rect(x + 11, y + 14, 2, 4, kWhite);
  c.Outline(x, y, 32, 32, Shade(8, 3));
}

// The four facets share their corner points, so no gaps open between them; the shades run from 13
// on top to 7 on the right, as if lit from the upper left.
void Gem(Canvas& c, int x, int y) {
  c.Triangle(x + 6, y + 12, x + 26, y + 12, x + 16, y + 28, Shade(4, 9));
  c.Triangle(x + 10, y + 5, x + 22, y + 5, x + 16, y + 12, Shade(4, 13));
  c.Triangle(x + 10, y + 5, x + 6, y + 12, x + 16, y + 12, Shade(4, 11));
  c.Triangle(x + 22, y + 5, x + 26, y + 12, x + 16, y + 12, Shade(4, 7));
  c.Outline(x, y, 32, 32, Shade(4, 3));
}

void Clock(Canvas& c, int x, int y) {
  c.Disc(x + 16, y + 17, 11, Shade(1, 8));
  c.Disc(x + 16, y + 17, 8, kWhite);
  c.Line(x + 16, y + 17, x + 16, y + 11, kBlack);
  c.Line(x + 16, y + 17, x + 20, y + 19, kBlack);
  c.Rect(x + 14, y + 3, 4, 3, Shade(1, 8));
  c.Outline(x, y, 32, 32, Shade(1, 3));
}

// The order is the chip number, starting at 1: Coin is 1, Star 4, Gem 7. The help and ending
// pictures pick items by these numbers, so add new ones at the end.
const RegisterPicture kItems(kItemSheet, [] { return ChipSheet({Coin, Heart, ExtraLife, Star, Key, Potion, Gem, Clock}); });

}  // namespace
}  // namespace assets
