// The rotation routine in fixed point: sine and cosine x 1024, products
// shifted right by 10.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/effect_routines.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// Sine and cosine as whole numbers scaled by 1024, so 1.0 is 1024 and a product is brought back
// with >> 10.
struct Rotation {
  int64_t sin1024, cos1024;
};

// Walks the destination and turns each pixel back to its source point, so the rotated picture has
// no holes, as pushing source pixels forward could leave. Pixels whose source point is outside the
// rectangle, or transparent, stay untouched.
template <class T>
void Rotate(PixelBuffer& dst, int64_t cx, int64_t cy, int64_t left, int64_t top, int64_t right, int64_t bottom,
            const PixelBuffer& src, int64_t srcLeft, int64_t srcTop, int64_t srcRight, int64_t srcBottom,
            int64_t pivotX, int64_t pivotY, Rotation r, bool keyed, typename T::Pixel key) {
  using P = typename T::Pixel;
  for (int64_t Y = top; Y < bottom; ++Y) {
    P* d = dst.Row<T>(static_cast<int>(Y));
    const int64_t dy = Y - cy;
    for (int64_t X = left; X < right; ++X) {
      const int64_t dx = X - cx;
      // This is the inverse of the turn used for the bounds in DDRotate. At 90 degrees (sine 1024,
      // cosine 0) the pixel 3 below the centre reads 3 to the right of the pivot. The shift rounds
      // down, for negative values too.
      const int64_t u = pivotX + ((dx * r.cos1024 + dy * r.sin1024) >> 10);
      const int64_t v = pivotY + ((dy * r.cos1024 - dx * r.sin1024) >> 10);
      // The source bounds already lie inside the picture, so this test is also what keeps the read
      // below in range.
      if (u < srcLeft || u >= srcRight || v < srcTop || v >= srcBottom) continue;
      const P p = src.Row<T>(static_cast<int>(v))[u];
      if (keyed && (p & T::kKeyMask) == key) continue;
      d[X] = p;
    }
  }
}

}  // namespace

void DDRotate(DDSURFACEDATA* destination, int centreX, int centreY, int width, int height, int pivotX, int pivotY,
              double angle, DDSURFACEDATA* source, int srcX, int srcY, bool keyed) {
  // An infinite or NaN angle would give NaN sines, which can't be converted to integers.
  if (!ResolveForDrawing(destination, source) || width <= 0 || height <= 0 || !std::isfinite(angle)) return;
  const double radians = std::fmod(angle, 360.0) * std::numbers::pi / 180;
  // The conversion cuts towards zero: at 30 degrees the cosine, 886.8 after scaling, becomes 886.
  const Rotation r{static_cast<int64_t>(std::sin(radians) * 1024), static_cast<int64_t>(std::cos(radians) * 1024)};

  // The bounds of the rotated rectangle around the destination centre.
  int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  // Turns the four corners, taken relative to the pivot, and keeps the extremes. A 100 x 40
  // rectangle with pivot (50, 20) at 90 degrees spans -20..20 across and -50..50 down.
  for (int64_t u : {-int64_t{pivotX}, int64_t{width} - pivotX})
    for (int64_t v : {-int64_t{pivotY}, int64_t{height} - pivotY}) {
      const int64_t px = (u * r.cos1024 - v * r.sin1024) >> 10, py = (u * r.sin1024 + v * r.cos1024) >> 10;
      minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  // The box is widened by 2 for rounding and cut to the picture. Extra pixels cost only time, as
  // Rotate tests each one; the further + 1 makes the right and bottom ends exclusive.
  const int64_t left = std::max<int64_t>(centreX + minX - 2, 0);
  const int64_t right = std::min<int64_t>(centreX + maxX + 2 + 1, destination->width);
  const int64_t top = std::max<int64_t>(centreY + minY - 2, 0);
  const int64_t bottom = std::min<int64_t>(centreY + maxY + 2 + 1, destination->height);
  if (left >= right || top >= bottom) return;
  // The source rectangle inside the source picture, in source coordinates.
  const int64_t srcLeft = std::max<int64_t>(srcX, 0), srcTop = std::max<int64_t>(srcY, 0);
  const int64_t srcRight = std::min<int64_t>(int64_t{srcX} + width, source->width);
  const int64_t srcBottom = std::min<int64_t>(int64_t{srcY} + height, source->height);
  if (srcLeft >= srcRight || srcTop >= srcBottom) return;

  // Reading from the picture being written would smear the rotation.
  PixelBuffer copy;
  const PixelBuffer* from = &source->Pixels();
  if (source == destination) copy = source->Pixels(), from = &copy;
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    // The pivot goes in as a position in the source picture, and may lie outside the rectangle.
    // The key is masked just as Rotate masks each pixel, so the alpha bits can't spoil the match.
    Rotate<T>(destination->Pixels(), centreX, centreY, left, top, right, bottom, *from, srcLeft, srcTop, srcRight,
              srcBottom, int64_t{srcX} + pivotX, int64_t{srcY} + pivotY, r, keyed && source->colourKeyed,
              static_cast<typename T::Pixel>(source->lpDT->colourKey & T::kKeyMask));
  });
}

}  // namespace render
