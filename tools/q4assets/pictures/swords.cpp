// The sword pictures. Each frame's cell lies where the sword type's frame
// says (x, y, width, height); the owner faces left, so blades point left.
#include "q4assets/default_palette.h"
#include "q4assets/picture_registry.h"

namespace assets {
namespace {

constexpr uint8_t kBlade = Grey(12), kEdge = kWhite, kGuard = Shade(2, 10), kGrip = Shade(1, 5);

// A blade from the hilt (hx, hy) to the tip (tx, ty), with a cross guard.
void Blade(Canvas& c, int hx, int hy, int tx, int ty, int guardX, int guardY) {
  c.Line(hx, hy, tx, ty, kBlade);
  c.Line(hx + 1, hy, tx + 1, ty, kBlade);
  c.Line(hx, hy + 1, tx, ty + 1, kEdge);
  c.Line(hx - guardX, hy - guardY, hx + guardX, hy + guardY, kGuard);
  c.Line(hx - guardX + 1, hy - guardY, hx + guardX + 1, hy + guardY, kGuard);
}

// Three 32 × 32 frames: raised overhead, swung forward and down, thrust ahead.
const RegisterPicture kSword("bmp\\sword\\Sword.bmp", [] {
  Canvas c(96, 32);
  Blade(c, 16, 27, 16, 3, 4, 0);
  c.Rect(15, 28, 3, 4, kGrip);
  Blade(c, 32 + 24, 24, 32 + 5, 5, 3, -3);
  c.Line(32 + 25, 25, 32 + 28, 28, kGrip);
  c.Line(32 + 26, 25, 32 + 29, 28, kGrip);
  Blade(c, 64 + 26, 16, 64 + 2, 16, 0, 4);
  c.Rect(64 + 27, 15, 4, 3, kGrip);
  c.Outline(0, 0, 96, 32, kBlack);
  return c;
});

// One 48 × 16 frame: a spear held level, its head to the left.
const RegisterPicture kSpear("bmp\\sword\\Spear.bmp", [] {
  Canvas c(48, 16);
  c.Rect(10, 7, 37, 2, Shade(1, 7));
  c.Rect(10, 7, 37, 1, Shade(1, 9));
  c.Triangle(1, 8, 12, 3, 12, 13, kBlade);
  c.Line(2, 8, 11, 8, kEdge);
  c.Rect(12, 5, 2, 6, kGuard);
  c.Outline(0, 0, 48, 16, kBlack);
  return c;
});

}  // namespace
}  // namespace assets
