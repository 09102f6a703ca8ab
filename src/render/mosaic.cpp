// The mosaic routine: blocks filled with their mean colour (16 and 32 bits)
// or their top-left pixel (8 bits).

#include <algorithm>

#include "render/clip.h"
#include "render/effect_routines.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// Works block by block: a fill pixel is found from the source first, then written over the whole
// block in the destination. The caller must have clipped the rectangle to both pictures, since
// rows are indexed here without a bounds check.
template <class T>
void Mosaic(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h, int n,
            int firstBlockX, int firstBlockY, bool keyed, typename T::Pixel key) {
  using P = typename T::Pixel;
  auto transparent = [&](P p) { return keyed && (p & T::kKeyMask) == key; };
  // Block edges lie every n pixels from the unclipped rectangle's corner;
  // firstBlock* is how far into its block the clipped rectangle starts.
  for (int by = 0; by < h;) {
    // Only the first block is shortened by the clipped part, and the last is cut at the
    // rectangle's end. With n = 8, firstBlockY = 3 and h = 20 the heights are 5, 8 and 7.
    const int bh = std::min(n - (by == 0 ? firstBlockY : 0), h - by);
    for (int bx = 0; bx < w;) {
      const int bw = std::min(n - (bx == 0 ? firstBlockX : 0), w - bx);
      P fill{};
      bool any = false;
      if constexpr (kIsIndexed<T>) {
        fill = src.Row<T>(sy + by)[sx + bx];
        any = !transparent(fill);
      } else {
        uint32_t r = 0, g = 0, b = 0, count = 0;
        for (int j = 0; j < bh; ++j) {
          const P* s = src.Row<T>(sy + by + j) + sx + bx;
          for (int i = 0; i < bw; ++i) {
            if (transparent(s[i])) continue;
            Rgb c = T::ToRgb(s[i]);
            r += c.r, g += c.g, b += c.b, ++count;
          }
        }
        // The mean covers opaque pixels alone, so a block with none has no mean, and this test
        // also prevents a division by zero.
        any = count > 0;
        if (any)
          fill = T::FromRgb({static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count),
                             static_cast<uint8_t>(b / count)});
      }
      // The fill covers the transparent pixels of a mixed block too; a block without a fill leaves
      // the destination as it was.
      if (any)
        for (int j = 0; j < bh; ++j) std::fill_n(dst.Row<T>(y + by + j) + x + bx, bw, fill);
      bx += bw;
    }
    by += bh;
  }
}

}  // namespace

void DDMosaic(DDSURFACEDATA* destination, int x, int y, int width, int height, int blockSize, DDSURFACEDATA* source,
              int srcX, int srcY, bool keyed) {
  if (!ResolveForDrawing(destination, source) || blockSize < 1) return;
  const int x0 = x, y0 = y;
  if (!ClipCopy(x, y, srcX, srcY, width, height, source->width, source->height, destination->width,
                destination->height))
    return;
  // The distance clipped off, modulo the block size, keeps the grid still while the rectangle
  // slides past an edge. With x0 = -13, x = 0 and blocks of 8 it is 5, so the first block is 3
  // wide.
  const int firstBlockX = static_cast<int>((int64_t{x} - x0) % blockSize);
  const int firstBlockY = static_cast<int>((int64_t{y} - y0) % blockSize);
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    Mosaic<T>(destination->Pixels(), x, y, source->Pixels(), srcX, srcY, width, height, blockSize, firstBlockX,
              firstBlockY, keyed && source->colourKeyed,
              static_cast<typename T::Pixel>(source->lpDT->colourKey & T::kKeyMask));
  });
}

}  // namespace render
