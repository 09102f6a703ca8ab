// The lens routine: each pixel of the disc samples the source nearer the
// centre, the more so the smaller the distance.

#include <algorithm>
#include <cmath>

#include "render/display.h"
#include "render/effect_routines.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

template <class T>
void Lens(PixelBuffer& dst, int64_t cx, int64_t cy, int64_t radius, int64_t distance, const PixelBuffer& src,
          int64_t scx, int64_t scy, bool clearOutside, bool keyed, typename T::Pixel key,
          typename T::Pixel transparentPixel) {
  using P = typename T::Pixel;
  const int64_t r2 = radius * radius;
  const double bigR = std::floor(std::sqrt(static_cast<double>(r2 + distance * distance)));
  const double bigR2 = bigR * bigR;
  const int64_t top = clearOutside ? 0 : std::max<int64_t>(cy - radius, 0);
  const int64_t bottom = clearOutside ? dst.height() : std::min<int64_t>(cy + radius + 1, dst.height());
  for (int64_t Y = top; Y < bottom; ++Y) {
    P* d = dst.Row<T>(static_cast<int>(Y));
    const int64_t j = Y - cy;
    const int64_t rest = r2 - j * j;
    // The disc's span on this line.
    int64_t half = rest >= 0 ? static_cast<int64_t>(std::sqrt(static_cast<double>(rest))) : -1;
    while (half >= 0 && half * half > rest) --half;
    while ((half + 1) * (half + 1) <= rest) ++half;
    const int64_t left = std::max<int64_t>(cx - half, 0), right = std::min<int64_t>(cx + half + 1, dst.width());
    if (clearOutside) {
      if (left >= right) {
        std::fill_n(d, dst.width(), transparentPixel);
        continue;
      }
      std::fill(d, d + left, transparentPixel);
      std::fill(d + right, d + dst.width(), transparentPixel);
    }
    // The offset's scale depends on i * i alone along the line: work out
    // each once for i and -i.
    const int64_t far = std::max(right - 1 - cx, cx - left);
    for (int64_t i = std::max<int64_t>({0, left - cx, cx - (right - 1)}); i <= far; ++i) {
      const double z = std::sqrt(std::max(bigR2 - static_cast<double>(i * i + j * j), 0.0));
      const double scale = z != 0 ? static_cast<double>(distance) / z : 1.0;
      const int64_t v = scy + (z != 0 ? static_cast<int64_t>(static_cast<double>(j) * scale + 0.5) : j);
      const bool rowInside = v >= 0 && v < src.height();
      const P* s = rowInside ? src.Row<T>(static_cast<int>(v)) : nullptr;
      const int64_t sides[2] = {i, -i};
      for (int n = 0; n < (i == 0 ? 1 : 2); ++n) {
        const int64_t side = sides[n];
        const int64_t X = cx + side;
        if (X < left || X >= right) continue;
        const int64_t u = scx + (z != 0 ? static_cast<int64_t>(static_cast<double>(side) * scale + 0.5) : side);
        P p = transparentPixel;
        if (rowInside && u >= 0 && u < src.width()) {
          p = s[u];
          if (keyed && (p & T::kKeyMask) == key) p = transparentPixel;
        }
        d[X] = p;
      }
    }
  }
}

}  // namespace

void DDLens(DDSURFACEDATA* destination, int centreX, int centreY, int radius, int distance, DDSURFACEDATA* source,
            int srcCentreX, int srcCentreY, bool clearOutside) {
  if (!ResolveForDrawing(destination, source) || radius < 0) return;
  // Radii beyond any picture act alike; keep the squares inside 64 bits.
  constexpr int64_t kLargest = 1 << 24;
  const int64_t r = std::min<int64_t>(radius, kLargest), d = std::clamp<int64_t>(distance, 0, kLargest);
  PixelBuffer copy;
  const PixelBuffer* from = &source->Pixels();
  if (source == destination) copy = source->Pixels(), from = &copy;
  const uint32_t transparent = CurrentDisplay()->keyPixel;
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    using P = typename T::Pixel;
    Lens<T>(destination->Pixels(), centreX, centreY, r, d, *from, srcCentreX, srcCentreY, clearOutside,
            source->colourKeyed, static_cast<P>(source->lpDT->colourKey & T::kKeyMask), static_cast<P>(transparent));
  });
}

}  // namespace render
