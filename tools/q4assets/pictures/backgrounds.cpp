// Stage backgrounds, 640 × 480 each, for the background layers of stages.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"
#include "q4assets/pictures/scenery.h"

namespace assets {
namespace {

// A day sky over green hills.
const RegisterPicture kSky("bmp\\back\\Sky.bmp", [] {
  Canvas c(640, 480);
  SkyGradient(c, 0, 480, 7, 8, 14);
  Cloud(c, 120, 90, 50);
  Cloud(c, 420, 60, 36);
  Cloud(c, 560, 150, 44);
  Hills(c, 420, 120, 1, Shade(5, 7), Shade(5, 9));
  Hills(c, 480, 90, 3, Shade(4, 6), Shade(4, 9));
  return c;
});

// Dusk over a range of dark mountains.
const RegisterPicture kDusk("bmp\\back\\Dusk.bmp", [] {
  Canvas c(640, 480);
  SkyGradient(c, 0, 300, 9, 3, 10);
  SkyGradient(c, 300, 480, 1, 10, 13);
  StarField(c, 0, 200, 60);
  c.Disc(480, 330, 40, Shade(2, 14));
  Hills(c, 410, 190, 2, Shade(9, 3), Shade(9, 5));
  Hills(c, 480, 110, 5, Shade(9, 1), Shade(9, 3));
  return c;
});

// A cave: dark rock with a lighter wall of stones.
const RegisterPicture kCave("bmp\\back\\Cave.bmp", [] {
  Canvas c(640, 480, Grey(2));
  for (int row = 0; row < 15; ++row)
    for (int col = -1; col < 21; ++col) {
      const int x = col * 32 + (row % 2) * 16, y = row * 32, tone = 3 + (col * 7 + row * 3) % 3;
      c.Bevel(x + 1, y + 1, 30, 30, Grey(tone), Grey(tone + 1), Grey(tone - 1));
    }
  return c;
});

}  // namespace
}  // namespace assets
