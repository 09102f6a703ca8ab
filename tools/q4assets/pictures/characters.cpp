// The character sheet: the hero, the enemies and the moving platform of the
// default game, each in every animation cell (see chara_band.h) and facing
// left.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/chara_band.h"
#include "q4assets/sheet_layout.h"

namespace assets {
namespace {

constexpr uint8_t kSkin = Shade(1, 13), kSkinShadow = Shade(1, 11);
constexpr uint8_t kBoot = Shade(1, 4);

// The hero: a small adventurer in a blue helmet with a visor and a red scarf.
void Hero(Canvas& c, int x, int y, int cell) {
  const Pose p = PoseOfCell(cell);
  const int bx = x + p.lean, by = y + p.bob;
  // Legs and boots.
  if (p.tucked) {
    c.Rect(bx + 11, by + 24, 4, 4, Shade(8, 5));
    c.Rect(bx + 17, by + 23, 4, 4, Shade(8, 5));
    c.Rect(bx + 10, by + 27, 5, 3, kBoot);
    c.Rect(bx + 17, by + 26, 5, 3, kBoot);
  } else {
    const int front = bx + 11 + p.step * 3, back = bx + 17 - p.step * 3;
    c.Rect(front, y + 24, 4, 5, Shade(8, 5));
    c.Rect(back, y + 24, 4, 5, Shade(8, 4));
    c.Rect(front - 1, y + 29, 5, 3, kBoot);
    c.Rect(back, y + 29, 5, 3, kBoot);
  }
  // Back arm behind the body.
  c.Rect(bx + 20, by + 17, 3, 6, Shade(8, 6));
  // Scarf end flying behind.
  c.Triangle(bx + 19, by + 15, bx + 27, by + 14 + (cell % 2) * 2, bx + 19, by + 18, Shade(0, 9));
  // Body: tunic with a belt.
  c.Rect(bx + 11, by + 16, 10, 9, Shade(8, 8));
  c.Rect(bx + 12, by + 16, 3, 8, Shade(8, 10));
  c.Rect(bx + 11, by + 22, 10, 2, Shade(1, 4));
  c.Rect(bx + 15, by + 22, 2, 2, Shade(2, 12));
  c.Rect(bx + 10, by + 15, 12, 2, Shade(0, 10));  // scarf round the neck
  // Head: helmet, visor opening with the face, plume.
  c.Disc(bx + 17, by + 9, 8, Shade(8, 9));
  c.Disc(bx + 19, by + 6, 3, Shade(8, 13));
  c.Rect(bx + 9, by + 14, 16, 2, Shade(8, 6));
  c.Ellipse(bx + 12, by + 10, 5, 4, kSkin);
  c.Rect(bx + 13, by + 13, 4, 1, kSkinShadow);
  c.Set(bx + 7, by + 11, kSkin);  // nose
  if (p.hurt) {
    c.Line(bx + 9, by + 8, bx + 12, by + 11, kBlack);
    c.Line(bx + 9, by + 11, bx + 12, by + 8, kBlack);
  } else {
    c.Rect(bx + 9, by + 8, 2, 4, kBlack);
    c.Set(bx + 9, by + 8, kWhite);
  }
  c.Triangle(bx + 16, by + 2, bx + 27, by - 1, bx + 21, by + 5, Shade(0, 10));
  // Front arm with its glove.
  const uint8_t sleeve = Shade(8, 7), glove = Shade(1, 9);
  switch (p.arm) {
    case 1:  // forward
      c.Rect(bx + 5, by + 18, 8, 3, sleeve);
      c.Rect(bx + 3, by + 17, 3, 4, glove);
      break;
    case 2:  // up
      c.Rect(bx + 6, by + 9, 3, 9, sleeve);
      c.Rect(bx + 6, by + 6, 3, 3, glove);
      break;
    case 3:  // back
      c.Rect(bx + 14, by + 17, 8, 3, sleeve);
      c.Rect(bx + 22, by + 16, 3, 4, glove);
      break;
    default:
      c.Rect(bx + 11, by + 17, 3, 6, sleeve);
      c.Rect(bx + 11, by + 23, 3, 2, glove);
  }
  c.Outline(x, y, kCell, kCell, kBlack);
}

// The walking enemy: a round purple beetle on two stubby feet.
void Beetle(Canvas& c, int x, int y, int cell) {
  const Pose p = PoseOfCell(cell);
  const int bx = x + p.lean, by = y + p.bob + (p.hurt ? 2 : 0);
  const uint8_t shell = Shade(10, 8), dark = Shade(10, 5), light = Shade(10, 12);
  c.Ellipse(bx + 10 + p.step * 2, y + 29, 4, 2, Shade(1, 5));
  c.Ellipse(bx + 22 - p.step * 2, y + 29, 4, 2, Shade(1, 4));
  c.Ellipse(bx + 16, by + 19, 13, 10, shell);
  c.Ellipse(bx + 17, by + 22, 11, 6, dark);
  c.Line(bx + 19, by + 10, bx + 19, by + 27, Shade(10, 3));  // the split of the shell
  c.Ellipse(bx + 13, by + 14, 5, 3, light);
  c.Line(bx + 8, by + 11, bx + 4, by + 4, kBlack);  // feelers
  c.Line(bx + 12, by + 10, bx + 11, by + 3, kBlack);
  c.Disc(bx + 4, by + 4, 1, Shade(2, 12));
  c.Disc(bx + 11, by + 3, 1, Shade(2, 12));
  if (p.hurt) {
    c.Line(bx + 6, by + 16, bx + 10, by + 18, kBlack);
    c.Line(bx + 6, by + 20, bx + 10, by + 18, kBlack);
  } else {
    c.Ellipse(bx + 8, by + 18, 3, 4, kWhite);
    c.Rect(bx + 6 - (p.arm == 1 ? 1 : 0), by + 18, 2, 3, kBlack);
    c.Line(bx + 5, by + 13, bx + 11, by + 15, kBlack);  // angry brow
  }
  if (p.arm == 1) c.Ellipse(bx + 7, by + 25, 3, 2, Shade(0, 4));  // open mouth when it lunges
  c.Outline(x, y, kCell, kCell, kBlack);
}

// The running enemy: a green spiny critter leaning into its run.
void Runner(Canvas& c, int x, int y, int cell) {
  const Pose p = PoseOfCell(cell);
  const int bx = x + p.lean, by = y + p.bob;
  const uint8_t body = Shade(4, 7), belly = Shade(2, 13), spine = Shade(4, 4);
  // Spines along the back.
  for (int i = 0; i < 4; ++i) c.Triangle(bx + 12 + i * 4, by + 9 + i, bx + 17 + i * 4, by + 10 + i * 2, bx + 20 + i * 4, by + 2 + i * 3, spine);
  c.Ellipse(bx + 17, by + 18, 11, 8, body);
  c.Ellipse(bx + 13, by + 21, 6, 4, belly);
  c.Ellipse(bx + 7, by + 17, 6, 5, body);  // head
  c.Triangle(bx + 1, by + 17, bx + 5, by + 14, bx + 5, by + 20, body);  // snout
  c.Disc(bx + 1, by + 17, 1, Shade(0, 6));
  if (p.hurt) {
    c.Line(bx + 6, by + 13, bx + 9, by + 16, kBlack);
    c.Line(bx + 6, by + 16, bx + 9, by + 13, kBlack);
  } else {
    c.Ellipse(bx + 7, by + 15, 2, 3, kWhite);
    c.Rect(bx + 6, by + 15, 2, 2, kBlack);
  }
  // Legs: far apart while running, together while standing.
  const int spread = (cell == 2 || cell == 4 || cell == 8) ? 5 : (cell == 3 ? 2 : 0);
  c.Rect(bx + 11 - spread, y + 25, 3, 5, Shade(4, 5));
  c.Rect(bx + 21 + spread, y + 25, 3, 5, Shade(4, 5));
  c.Rect(bx + 10 - spread, y + 29, 5, 3, Shade(1, 4));
  c.Rect(bx + 20 + spread, y + 29, 5, 3, Shade(1, 4));
  c.Outline(x, y, kCell, kCell, kBlack);
}

// The flying enemy: a bat whose wings beat between its two flying cells.
void Bat(Canvas& c, int x, int y, int cell) {
  const Pose p = PoseOfCell(cell);
  const int bx = x + p.lean, by = y + p.bob + 2;
  const uint8_t fur = Shade(9, 6), wing = Shade(9, 4), membrane = Shade(9, 8);
  const bool up = cell % 2 == 0;
  const int tip = up ? 2 : 26;
  c.Triangle(bx + 14, by + 12, bx + 1, by + tip, bx + 6, by + 18, wing);
  c.Triangle(bx + 18, by + 12, bx + 31, by + tip, bx + 26, by + 18, wing);
  c.Triangle(bx + 14, by + 13, bx + 4, by + (up ? 6 : 22), bx + 8, by + 17, membrane);
  c.Triangle(bx + 18, by + 13, bx + 28, by + (up ? 6 : 22), bx + 24, by + 17, membrane);
  c.Disc(bx + 16, by + 14, 6, fur);
  c.Triangle(bx + 11, by + 10, bx + 12, by + 3, bx + 15, by + 9, fur);  // ears
  c.Triangle(bx + 17, by + 9, bx + 20, by + 3, bx + 21, by + 10, fur);
  if (p.hurt) {
    c.Line(bx + 12, by + 12, bx + 14, by + 14, kBlack);
    c.Line(bx + 12, by + 14, bx + 14, by + 12, kBlack);
  } else {
    c.Rect(bx + 12, by + 12, 2, 2, Shade(2, 12));
    c.Rect(bx + 17, by + 12, 2, 2, Shade(2, 12));
  }
  c.Set(bx + 14, by + 17, kWhite);  // fangs
  c.Set(bx + 17, by + 17, kWhite);
  c.Outline(x, y, kCell, kCell, kBlack);
}

// The moving platform: one piece of a riveted steel lift with a yellow
// warning stripe; the same in every cell (it does not animate).
void Lift(Canvas& c, int x, int y, int /*cell*/) {
  c.Bevel(x, y, 32, 32, Grey(7), Grey(11), Grey(3));
  c.Rect(x + 1, y + 3, 30, 5, Shade(2, 12));
  for (int stripe = 0; stripe < 32; stripe += 8) c.Triangle(x + stripe, y + 8, x + stripe + 4, y + 3, x + stripe + 6, y + 3, kBlack);
  for (int rivet = 0; rivet < 4; ++rivet) c.Rect(x + 4 + rivet % 2 * 22, y + 13 + rivet / 2 * 12, 3, 3, Grey(4));
  c.Rect(x + 10, y + 18, 12, 2, Grey(5));
}

// Picture numbers 1.. in order.
const CellDrawer kCharacters[] = {Hero, Beetle, Runner, Bat, Lift};

const RegisterPicture kCharaSheetPicture(kCharaSheet, [] {
  constexpr int count = sizeof(kCharacters) / sizeof(kCharacters[0]);
  const int bandHeight = kCell * kCharaRowsPerPicture;
  Canvas sheet(kCell * kCharaCellsPerRow, bandHeight * count);
  for (int i = 0; i < count; ++i) sheet.Paste(CharaBand(kCell, kCharacters[i]), 0, i * bandHeight);
  return sheet;
});

}  // namespace
}  // namespace assets
