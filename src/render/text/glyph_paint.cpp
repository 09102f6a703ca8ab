/*
 * Paints glyph shapes in one colour into a destination of whatever pixel format it has. PaintMask
 * and PaintCell differ only in the test that says whether a pixel is inked; each picks the pixel
 * type through WithFormat and hands that test to the shared Paint loop.
 */
#include "render/text/glyph_paint.h"

#include <algorithm>

namespace render {
namespace {

// Calls set(row, column) for each inked pixel, rows and columns of the shape,
// clipped to the destination.
template <class T, class Inked>
void Paint(DDSURFACEDATA& destination, int x, int y, int width, int height, uint32_t pixel, Inked inked) {
  // With x = -3 and width 10, i runs from 3, so the first column written is destination column 0.
  // A shape wholly outside gives an empty range.
  const int j0 = std::max(0, -y), j1 = std::min(height, destination.height - y);
  const int i0 = std::max(0, -x), i1 = std::min(width, destination.width - x);
  const auto value = static_cast<typename T::Pixel>(pixel);
  for (int j = j0; j < j1; ++j) {
    auto* row = destination.Pixels().Row<T>(y + j) + x;
    for (int i = i0; i < i1; ++i)
      if (inked(i, j)) row[i] = value;
  }
}

}  // namespace

void PaintMask(DDSURFACEDATA& destination, int x, int y, const GlyphMask& mask, uint32_t pixel) {
  if (!destination.Valid()) return;
  WithFormat(destination.Pixels().format(), [&](auto traits) {
    Paint<decltype(traits)>(destination, x, y, mask.width, mask.height, pixel,
                            [&](int i, int j) { return mask.bits[static_cast<size_t>(j) * mask.width + i] != 0; });
  });
}

void PaintCell(DDSURFACEDATA& destination, int x, int y, const DDSURFACEDATA& cache, int cellX, int cellY,
               int width, int height, uint32_t pixel) {
  if (!destination.Valid() || !cache.Valid()) return;
  width = std::min(width, cache.width - cellX);
  height = std::min(height, cache.height - cellY);
  WithFormat(destination.Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    // The cache is read with the destination's pixel type, so both must share one format.
    const auto key = static_cast<typename T::Pixel>(cache.lpDT->colourKey & T::kKeyMask);
    Paint<T>(destination, x, y, width, height, pixel, [&](int i, int j) {
      return (cache.Pixels().Row<T>(cellY + j)[cellX + i] & T::kKeyMask) != key;
    });
  });
}

}  // namespace render
