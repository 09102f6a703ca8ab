#include "q4assets/default_palette.h"

namespace assets {
namespace {

Colour Make(int r, int g, int b) {
  return Colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// A fully saturated hue at `step` of 12 around the colour wheel.
Colour Hue(int step) {
  int sector = step / 2, half = step % 2;
  int rise = half ? 128 : 0, fall = half ? 128 : 255;
  switch (sector) {
    case 0: return Make(255, rise, 0);
    case 1: return Make(fall, 255, 0);
    case 2: return Make(0, 255, rise);
    case 3: return Make(0, fall, 255);
    case 4: return Make(rise, 0, 255);
    default: return Make(255, 0, fall);
  }
}

}  // namespace

Palette DefaultPalette() {
  Palette p{};
  const int basic[16][3] = {{0, 177, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) p[i] = Make(basic[i][0], basic[i][1], basic[i][2]);
  // Each hue row darkens from the full hue at shade 11 down to near black, and
  // lightens above it towards white (shade 15 is 80 % white), so that the
  // pictures have both shadows and highlights of every hue.
  for (int row = 0; row < 12; ++row) {
    Colour h = Hue(row);
    for (int i = 0; i < 12; ++i) p[16 + row * 16 + i] = Make(h.r * (i + 1) / 12, h.g * (i + 1) / 12, h.b * (i + 1) / 12);
    for (int i = 12; i < 16; ++i) {
      int t = i - 11;  // 1..4 fifths towards white
      p[16 + row * 16 + i] = Make(h.r + (255 - h.r) * t / 5, h.g + (255 - h.g) * t / 5, h.b + (255 - h.b) * t / 5);
    }
  }
  for (int group = 0; group < 8; ++group) {
    Colour h = Hue(group * 3 % 12);
    for (int i = 0; i < 4; ++i) p[208 + group * 4 + i] = Make(h.r * (i + 1) / 4, h.g * (i + 1) / 4, h.b * (i + 1) / 4);
  }
  for (int i = 0; i < 16; ++i) p[240 + i] = Make(i * 17, i * 17, i * 17);
  return p;
}

}  // namespace assets
