/*
 * Builds a character's picture from one row of drawn cells. CharaBand calls the drawer once per
 * cell, then derives every row by recolouring palette indices: turned hues first, then a lightened
 * and a stone copy of each. PoseOfCell gives the body position that belongs to a cell number.
 */
#include "q4assets/pictures/chara_band.h"

#include <algorithm>

#include "q4assets/default_palette.h"
#include "q4assets/sheet_layout.h"

namespace assets {
namespace {

// Indices 16 to 207 form 12 hue rows of 16 shades, so index 37 is row 1, level 5.
constexpr int kFirstShade = 16, kLastShade = 207, kFirstGrey = 240;

bool IsShade(uint8_t p) { return p >= kFirstShade && p <= kLastShade; }
int HueRow(uint8_t p) { return (p - kFirstShade) / 16; }
int ShadeLevel(uint8_t p) { return (p - kFirstShade) % 16; }

// Colour variants turn the hues round the wheel by these many rows.
constexpr int kVariantHueTurn[kCharaVariantRows] = {0, 4, 8, 2};

// The orange row (skin, leather) keeps its colour in every variant.
constexpr int kKeptHueRow = 1;

// Wraps round the 12 rows and keeps the shade level: row 10 turned by 4 becomes row 2.
uint8_t TurnHue(uint8_t p, int turn) {
  return IsShade(p) && HueRow(p) != kKeptHueRow ? Shade((HueRow(p) + turn) % 12, ShadeLevel(p)) : p;
}
uint8_t Lighten(uint8_t p) {
  if (IsShade(p)) return Shade(HueRow(p), std::min(15, ShadeLevel(p) + 4));
  // Index 240 itself fails the test and stays black, while 243 becomes Grey(9).
  if (p > kFirstGrey) return Grey(std::min(15, p - kFirstGrey + 6));  // the black outline stays
  return p;
}
uint8_t Stone(uint8_t p) {
  // Squeezes levels 0 to 15 into greys 2 to 13, so shading survives without the extremes.
  if (IsShade(p)) return Grey(std::min(13, ShadeLevel(p) * 3 / 4 + 2));
  return p;
}

}  // namespace

// Fields not named keep the defaults of Pose; cell 0 and numbers above 15 get the plain default
// pose.
Pose PoseOfCell(int cell) {
  switch (cell) {
    case 1: return {.bob = 1};
    case 2: return {.step = -1};
    case 3: return {.bob = -1};
    case 4: return {.step = 1};
    case 5: return {.bob = -1, .arm = 2, .tucked = true};
    case 6: return {.arm = 1, .tucked = true};
    case 7: return {.arm = 3, .lean = 1};
    case 8: return {.step = -1, .arm = 1, .lean = -2};
    case 9: return {.step = -1, .arm = 1, .lean = -1};
    case 10: return {.arm = 2, .lean = 2, .hurt = true};
    case 11: return {.bob = 1, .arm = 3, .lean = 1, .hurt = true};
    case 12: return {.bob = -2, .arm = 2, .tucked = true};
    case 13: return {.bob = -1, .step = 1, .arm = 1};
    case 14: return {.arm = 2};
    case 15: return {.bob = -2, .step = -1, .arm = 2};
    default: return {};
  }
}

Canvas CharaBand(int size, const CellDrawer& draw) {
  Canvas band(size * kCharaCellsPerRow, size * kCharaRowsPerPicture);
  for (int cell = 0; cell < kCharaCellsPerRow; ++cell) draw(band, cell * size, 0, cell);
  // A copy is needed because the loop overwrites the top row, and each variant must turn the
  // original hues, not those already turned.
  const Canvas plain = band.Crop(0, 0, band.width(), size);
  for (int variant = 0; variant < kCharaVariantRows; ++variant) {
    Canvas row = plain;
    row.Recolour(0, 0, row.width(), size, [&](uint8_t p) { return TurnHue(p, kVariantHueTurn[variant]); });
    band.Paste(row, 0, variant * size);
    Canvas light = row;
    light.Recolour(0, 0, row.width(), size, Lighten);
    // Variant v fills row v, and its light and stone copies lie one and two whole groups of
    // variants further down.
    band.Paste(light, 0, (kCharaVariantRows + variant) * size);
    Canvas stone = row;
    stone.Recolour(0, 0, row.width(), size, Stone);
    band.Paste(stone, 0, (2 * kCharaVariantRows + variant) * size);
  }
  return band;
}

}  // namespace assets
