// The circle routine: a disc copied in horizontal bands.

#include <algorithm>
#include <cmath>

#include "render/drawing.h"
#include "render/effect_routines.h"

namespace render {

// Source and destination share coordinates, so the disc is cut from the same place it is drawn to.
// Bands run from the bottom up, each as wide as the circle at its middle row: radius 10 with band
// 4 gives half widths 6, 9, 9, 9, 6.
void DDCircle(DDSURFACEDATA* destination, int centreX, int centreY, int radius, int band, DDSURFACEDATA* source,
              bool keyed) {
  if (radius <= 0) return;
  band = std::max(band, 1);
  const int64_t r = radius;
  for (int64_t y = r - band; y >= -r; y -= band) {
    const int64_t middle = y + band / 2;
    const int64_t square = r * r - middle * middle;
    if (square < 0) continue;
    int64_t half = static_cast<int64_t>(std::sqrt(static_cast<double>(square)));
    // Keeps the widest band inside the radius; above, the middle band would otherwise be 10.
    if (half >= r) half = r - 1;
    if (half <= 0) continue;
    const int64_t left = centreX - half, top = centreY + y;
    // Bands wholly outside int range cannot reach any picture.
    if (left < INT32_MIN || top < INT32_MIN || top > INT32_MAX || left > INT32_MAX) continue;
    DDBlt(destination, static_cast<int>(left), static_cast<int>(top), source, static_cast<int>(left),
          static_cast<int>(top), static_cast<int>(2 * half), band, keyed);
  }
}

}  // namespace render
