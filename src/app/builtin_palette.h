#pragma once
#include "render/display.h"

namespace app {
// The palette the display starts with until the project's palette is loaded:
// 0-15 the sixteen basic colours, 16-207 twelve rows of sixteen shades of one
// hue each, 208-239 eight groups of four for the colour animation, 240-255 greys.
render::Palette BuiltinPalette();
}  // namespace app
