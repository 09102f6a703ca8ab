// The blur routine: each pixel the mean of the pixels around it.

#include <algorithm>

#include "render/blend_routines.h"
#include "render/clip.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// Wider radii blur the whole of any picture alike; the cap bounds the work.
constexpr int kLargestRadius = 1024;

// Limits which pixels may enter a mean, separately from which pixels are drawn.
struct Bounds {
  int left, top, right, bottom;  // the source rectangle inside the source picture
};

// Expects a clipped rectangle, a `key` already masked with kKeyMask, and a `src` that is not the
// buffer being written. The work grows with the rectangle's area times the window's area.
template <class T>
void Blur(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h, int rx, int ry,
          Bounds b, bool keyed, typename T::Pixel key) {
  using P = typename T::Pixel;
  auto transparent = [&](P p) { return keyed && (p & T::kKeyMask) == key; };
  for (int j = 0; j < h; ++j) {
    P* d = dst.Row<T>(y + j) + x;
    const int v = sy + j;
    for (int i = 0; i < w; ++i) {
      const int u = sx + i;
      if (transparent(src.Row<T>(v)[u])) continue;
      // 32 bits are enough: at the radius cap a window holds 2048 x 2048 pixels, and 255 times
      // that is 1069547520.
      uint32_t r = 0, g = 0, bl = 0, count = 0;
      // The window is half open: with ry 1 and v 5 it covers rows 4 and 5.
      for (int vv = std::max(v - ry, b.top); vv < std::min(v + ry, b.bottom); ++vv) {
        const P* row = src.Row<T>(vv);
        for (int uu = std::max(u - rx, b.left); uu < std::min(u + rx, b.right); ++uu) {
          if (transparent(row[uu])) continue;
          const Rgb c = T::ToRgb(row[uu]);
          r += c.r, g += c.g, bl += c.b, ++count;
        }
      }
      // Happens when either radius is 0, which makes the window empty; the destination pixel then
      // stays as it was. With both radii at least 1 the pixel itself always counts.
      if (count == 0) continue;
      d[i] = T::FromRgb(
          {static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count), static_cast<uint8_t>(bl / count)});
    }
  }
}

}  // namespace

void DDBlur(DDSURFACEDATA* destination, int x, int y, int width, int height, int radiusX, int radiusY,
            DDSURFACEDATA* source, int srcX, int srcY, bool keyed) {
  if (!ResolveForDrawing(destination, source) || destination->Pixels().format() == PixelFormat::Index8) return;
  // Taken before ClipCopy shrinks the rectangle, so that pixels at the destination's edge still
  // average source pixels whose own place is clipped away.
  const Bounds bounds{std::max(srcX, 0), std::max(srcY, 0),
                      static_cast<int>(std::min<int64_t>(int64_t{srcX} + width, source->width)),
                      static_cast<int>(std::min<int64_t>(int64_t{srcY} + height, source->height))};
  if (!ClipCopy(x, y, srcX, srcY, width, height, source->width, source->height, destination->width,
                destination->height))
    return;
  // Negative radii become 0, so nothing is drawn for them.
  const int rx = std::clamp(radiusX, 0, kLargestRadius), ry = std::clamp(radiusY, 0, kLargestRadius);
  // Reading from the picture being written would blur the blur.
  PixelBuffer copy;
  const PixelBuffer* from = &source->Pixels();
  if (source == destination) copy = source->Pixels(), from = &copy;
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    if constexpr (!kIsIndexed<T>)
      Blur<T>(destination->Pixels(), x, y, *from, srcX, srcY, width, height, rx, ry, bounds,
              keyed && source->colourKeyed, static_cast<typename T::Pixel>(source->lpDT->colourKey & T::kKeyMask));
  });
}

}  // namespace render
