#pragma once
// The palette of the default game: 0 the transparent colour (a green no
// picture uses otherwise), 1-15 basic colours, 16-207
// twelve rows of sixteen shades of one hue each (dark to light: shade 11 is the
// full hue, 12-15 tints towards white), 208-239
// eight groups of four for the colour animation, 240-255 greys.

#include <array>
#include <cstdint>

namespace assets {

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};
using Palette = std::array<Colour, 256>;

Palette DefaultPalette();

// Entries by name, for the pictures that draw with them.
inline constexpr uint8_t kWhite = 15;
inline constexpr uint8_t kTransparent = 0;  // the colour key: entry 0 of the palette
// Shade 0..15 of hue row 0..11 (0 red, 1 orange, 2 yellow, 4 green, 6 cyan, 8 blue,
// 10 magenta); shade 11 is the pure hue.
constexpr uint8_t Shade(int row, int shade) { return static_cast<uint8_t>(16 + row * 16 + shade); }
constexpr uint8_t Grey(int level) { return static_cast<uint8_t>(240 + level); }
inline constexpr uint8_t kBlack = Grey(0);

}  // namespace assets
