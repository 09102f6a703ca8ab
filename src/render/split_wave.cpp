// Strip-wise copies: the split and wave routines move whole strips of the
// picture sideways and draw each with a plain copy.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/drawing.h"
#include "render/effect_routines.h"

namespace render {
namespace {

// Far enough to draw nothing, near enough that positions stay inside int.
constexpr int kFarOutside = 1 << 24;

// Copies strip [from, from + size) (rows, or columns when vertical) shifted
// across by `shift`.
void CopyStrip(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY, int width,
               int height, int from, int size, int shift, bool vertical, bool keyed) {
  shift = std::clamp(shift, -kFarOutside, kFarOutside);
  if (vertical)
    DDBlt(destination, x + from, y + shift, source, srcX + from, srcY, size, height, keyed);
  else
    DDBlt(destination, x + shift, y + from, source, srcX, srcY + from, width, size, keyed);
}

}  // namespace

void DDSplit(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY, int width,
             int height, int pieces, int shift, bool vertical, bool keyed) {
  const int extent = vertical ? width : height;
  if (extent <= 0) return;
  pieces = std::max(pieces, 1);
  const int size = (extent + pieces - 1) / pieces;
  const int strips = extent / size;
  for (int i = 0; i < strips; ++i)
    CopyStrip(destination, x, y, source, srcX, srcY, width, height, i * size, size, i % 2 == 0 ? shift : -shift,
              vertical, keyed);
}

void DDWave(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY, int width,
            int height, int waves, int band, double amplitude, int phase, bool vertical, bool keyed) {
  const int extent = vertical ? width : height;
  if (extent <= 0) return;
  band = std::max(band, 1);
  for (int j = 0, from = 0; from < extent; ++j, from += band) {
    const double degrees = waves * (phase + (j + 1.0) * band * 360.0 / extent);
    const double offset = std::trunc(amplitude * std::sin(degrees * std::numbers::pi / 180));
    const int shift = static_cast<int>(std::clamp<double>(offset, -kFarOutside, kFarOutside));
    CopyStrip(destination, x, y, source, srcX, srcY, width, height, from, std::min(band, extent - from), shift,
              vertical, keyed);
  }
}

}  // namespace render
