// The effect pictures: cells side by side in one row, each as large as the
// effect's record says (hit and smoke 32, explosion 64, sparkle 16).
#include <cmath>

#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"

namespace assets {
namespace {

using EffectCell = void (*)(Canvas&, int x, int y, int size, int cell, int cells);

Canvas Strip(int size, int cells, EffectCell draw) {
  Canvas c(size * cells, size);
  for (int i = 0; i < cells; ++i) draw(c, i * size, 0, size, i, cells);
  return c;
}

// Points on a circle, `spokes` of them, starting at `turn` (in spokes).
void Spokes(Canvas& c, int cx, int cy, int inner, int outer, int spokes, double turn, uint8_t colour) {
  for (int k = 0; k < spokes; ++k) {
    const double a = (k + turn) * 2 * M_PI / spokes;
    c.Line(cx + static_cast<int>(std::lround(inner * std::cos(a))), cy + static_cast<int>(std::lround(inner * std::sin(a))),
           cx + static_cast<int>(std::lround(outer * std::cos(a))), cy + static_cast<int>(std::lround(outer * std::sin(a))),
           colour);
  }
}

// A hit spark: a white flash that opens into a ring of rays and fades.
void HitCell(Canvas& c, int x, int y, int size, int cell, int) {
  const int cx = x + size / 2, cy = y + size / 2;
  const int r = 4 + cell * 3;
  const uint8_t ray = cell < 2 ? Shade(2, 14) : Shade(1, 11);
  if (cell < 2) c.Disc(cx, cy, 6 - cell * 2, kWhite);
  Spokes(c, cx, cy, r - 4, r + 2, 8, cell * 0.25, ray);
  Spokes(c, cx, cy, r - 3, r + 1, 8, cell * 0.25 + 0.5, Shade(2, 12));
  if (cell == 0) Spokes(c, cx, cy, 0, 10, 4, 0, kWhite);
}

// The explosion: a fireball that swells, breaks into flames and leaves smoke.
void ExplosionCell(Canvas& c, int x, int y, int size, int cell, int cells) {
  const int cx = x + size / 2, cy = y + size / 2;
  const int grow[] = {8, 16, 22, 26, 28, 29};
  const int r = grow[cell < 6 ? cell : 5];
  const bool fading = cell >= cells - 2;
  const uint8_t outer = fading ? Grey(5) : Shade(0, 9), middle = fading ? Grey(8) : Shade(1, 11),
                inner = fading ? Grey(11) : Shade(2, 13);
  // Puffs round the edge make the outline ragged.
  for (int k = 0; k < 8; ++k) {
    const double a = (k + cell * 0.3) * 2 * M_PI / 8;
    c.Disc(cx + static_cast<int>(r * 0.7 * std::cos(a)), cy + static_cast<int>(r * 0.7 * std::sin(a)), r / 3 + 1, outer);
  }
  c.Disc(cx, cy, r * 3 / 4, outer);
  c.Disc(cx - 1, cy - 1, r / 2, middle);
  if (cell < 4) c.Disc(cx - 2, cy - 2, r / 4 + 2 - cell, inner);
  if (cell == 0) c.Disc(cx, cy, 4, kWhite);
  if (fading) {  // holes open in the smoke
    const int holes = cell == cells - 1 ? 10 : 5;
    for (int k = 0; k < holes; ++k)
      c.Disc(cx + (k * 37 % 41) - 20, cy + (k * 23 % 39) - 19, 3 + k % 3, kTransparent);
  }
  if (cell >= 1 && cell <= 3) Spokes(c, cx, cy, r, r + 3, 12, cell * 0.5, Shade(2, 12));
}

// Smoke: a grey puff that rises, spreads and thins out.
void SmokeCell(Canvas& c, int x, int y, int size, int cell, int) {
  const int cx = x + size / 2, cy = y + size / 2 + 4 - cell * 2;
  const uint8_t tone = Grey(9 + cell);
  c.Disc(cx - 4 - cell, cy + 2, 5 + cell, tone);
  c.Disc(cx + 4 + cell, cy + 1, 4 + cell, tone);
  c.Disc(cx, cy - 3, 5 + cell, Grey(11 + cell));
  for (int k = 0; k < cell * 3; ++k) c.Set(cx + (k * 7 % 17) - 8, cy + (k * 5 % 13) - 6, kTransparent);
  c.Outline(x, y, size, size, Grey(5));
}

// A sparkle: a four-pointed star that grows and shrinks.
void SparkleCell(Canvas& c, int x, int y, int size, int cell, int) {
  const int cx = x + size / 2, cy = y + size / 2, arm = 3 + cell * 2;
  c.Line(cx - arm, cy, cx + arm, cy, Shade(2, 14));
  c.Line(cx, cy - arm, cx, cy + arm, Shade(2, 14));
  if (cell > 0) {
    c.Line(cx - arm / 2, cy - arm / 2, cx + arm / 2, cy + arm / 2, Shade(2, 12));
    c.Line(cx - arm / 2, cy + arm / 2, cx + arm / 2, cy - arm / 2, Shade(2, 12));
  }
  c.Disc(cx, cy, cell > 1 ? 2 : 1, kWhite);
}

const RegisterPicture kHit("bmp\\effect\\Hit.bmp", [] { return Strip(32, 4, HitCell); });
const RegisterPicture kExplosion("bmp\\effect\\Explosion.bmp", [] { return Strip(64, 6, ExplosionCell); });
const RegisterPicture kSmoke("bmp\\effect\\Smoke.bmp", [] { return Strip(32, 4, SmokeCell); });
const RegisterPicture kSparkle("bmp\\effect\\Sparkle.bmp", [] { return Strip(16, 3, SparkleCell); });

}  // namespace
}  // namespace assets
