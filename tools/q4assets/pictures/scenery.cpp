/*
 * Paints scenery straight onto the caller's canvas by formula, without random numbers, so equal
 * arguments repeat the same picture. The sky overwrites its rows and has to come first.
 */
#include "q4assets/pictures/scenery.h"

#include <cmath>

#include "q4assets/default_palette.h"

namespace assets {

void SkyGradient(Canvas& c, int top, int bottom, int hue, int from, int to) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int span = bottom - top;
  for (int y = top; y < bottom; ++y) {
    // Shade in sixteenths: from 1 to 4 over 480 rows, row 100 gives 26, so shade 1 with 10 of
    // every 16 pixels raised to 2.
    const int level16 = from * 16 + (to - from) * 16 * (y - top) / (span > 1 ? span - 1 : 1);
    for (int x = 0; x < c.width(); ++x) {
      int shade = level16 / 16;
      if (level16 % 16 > kBayer[y % 4][x % 4] && shade < 15) ++shade;
      c.Set(x, y, Shade(hue, shade));
    }
  }
}

void Hills(Canvas& c, int baseline, int height, int phase, uint8_t face, uint8_t crest) {
  for (int x = 0; x < c.width(); ++x) {
    const double t = (x + phase * 97) / 640.0 * 2 * M_PI;
    // The factor stays within 0.1 to 1, so crests never rise more than height above baseline.
    const int top = baseline - static_cast<int>(height * (0.55 + 0.3 * std::sin(t * 2) + 0.15 * std::sin(t * 5 + 1)));
    c.Rect(x, top, 1, c.height() - top, face);
    c.Rect(x, top, 1, 3, crest);
  }
}

void Cloud(Canvas& c, int x, int y, int size) {
  c.Ellipse(x, y, size, size * 2 / 5, Grey(14));
  c.Disc(x - size / 3, y - size / 5, size / 3, Grey(15));
  c.Disc(x + size / 4, y - size / 4, size * 2 / 5, Grey(15));
  c.Ellipse(x, y + size / 5, size - 2, size / 6, Grey(12));
}

void StarField(Canvas& c, int top, int bottom, int count) {
  for (int i = 0; i < count; ++i) {
    // Needs bottom above top, or the remainder divides by zero. Star 0 lands at (0, top), so its
    // arms reach column −1.
    const int x = (i * 7919) % c.width(), y = top + (i * 104729) % (bottom - top);
    c.Set(x, y, i % 3 ? Grey(13) : kWhite);
    if (i % 7 == 0) {
      c.Set(x + 1, y, Grey(10));
      c.Set(x - 1, y, Grey(10));
      c.Set(x, y + 1, Grey(10));
      c.Set(x, y - 1, Grey(10));
    }
  }
}

}  // namespace assets
