// The lens routine: each pixel of the disc samples the source nearer the
// centre, the more so the smaller the distance.

#include <algorithm>
#include <cmath>

#include "render/display.h"
#include "render/effect_routines.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// The largest h with h * h <= rest, or -1 when rest is negative.
int64_t HalfSpan(int64_t rest) {
  if (rest < 0) return -1;
  int64_t half = static_cast<int64_t>(std::sqrt(static_cast<double>(rest)));
  while (half * half > rest) --half;
  while ((half + 1) * (half + 1) <= rest) ++half;
  return half;
}

// Where the offset `o` (along one axis) samples, `scale` being d / z, or the
// offset itself where z is 0.
inline int64_t Sample(int64_t o, double scale, bool flat) {
  return flat ? o : static_cast<int64_t>(static_cast<double>(o) * scale + 0.5);
}

template <class T>
void Lens(PixelBuffer& dst, int64_t cx, int64_t cy, int64_t radius, int64_t distance, const PixelBuffer& src,
          int64_t scx, int64_t scy, bool clearOutside, bool keyed, typename T::Pixel key,
          typename T::Pixel transparentPixel) {
  using P = typename T::Pixel;
  const int64_t r2 = radius * radius;
  const double bigR = std::floor(std::sqrt(static_cast<double>(r2 + distance * distance)));
  const double bigR2 = bigR * bigR;
  const int64_t width = dst.width(), height = dst.height();

  if (clearOutside) {
    for (int64_t Y = 0; Y < height; ++Y) {
      P* d = dst.Row<T>(static_cast<int>(Y));
      const int64_t half = HalfSpan(r2 - (Y - cy) * (Y - cy));
      const int64_t left = std::clamp<int64_t>(cx - half, 0, width);
      const int64_t right = std::clamp<int64_t>(cx + half + 1, left, width);
      std::fill(d, d + left, transparentPixel);
      std::fill(d + right, d + width, transparentPixel);
    }
  }

  // The offset's scale depends on i * i + j * j alone: it is worked out once
  // for the (up to) four pixels at (+-i, +-j).
  const P* source = src.Row<T>(0);
  const int64_t srcWidth = src.width(), srcHeight = src.height();
  auto sampleAt = [&](int64_t u, int64_t v) {
    if (u < 0 || u >= srcWidth || v < 0 || v >= srcHeight) return transparentPixel;
    const P p = source[v * srcWidth + u];
    return keyed && (p & T::kKeyMask) == key ? transparentPixel : p;
  };
  const int64_t farRow = std::max(cy, height - 1 - cy);
  const int64_t firstRow = std::max<int64_t>({0, -cy, cy - (height - 1)});
  for (int64_t j = firstRow; j <= std::min(farRow, radius); ++j) {
    const int64_t half = HalfSpan(r2 - j * j);
    const int64_t left = std::max<int64_t>(cx - half, 0), right = std::min<int64_t>(cx + half + 1, width);
    if (left >= right) continue;
    P* rows[2] = {nullptr, nullptr};
    if (cy + j >= 0 && cy + j < height) rows[0] = dst.Row<T>(static_cast<int>(cy + j));
    if (j != 0 && cy - j >= 0 && cy - j < height) rows[1] = dst.Row<T>(static_cast<int>(cy - j));
    const int64_t first = std::max<int64_t>({0, left - cx, cx - (right - 1)});
    const int64_t last = std::max(right - 1 - cx, cx - left);
    for (int64_t i = first; i <= last; ++i) {
      const double z = std::sqrt(std::max(bigR2 - static_cast<double>(i * i + j * j), 0.0));
      const bool flat = z == 0;
      const double scale = flat ? 1.0 : static_cast<double>(distance) / z;
      const int64_t us[2] = {scx + Sample(i, scale, flat), scx + Sample(-i, scale, flat)};
      const int64_t vs[2] = {scy + Sample(j, scale, flat), scy + Sample(-j, scale, flat)};
      for (int side = 0; side < (i == 0 ? 1 : 2); ++side) {
        const int64_t X = cx + (side == 0 ? i : -i);
        if (X < left || X >= right) continue;
        for (int r = 0; r < 2; ++r)
          if (rows[r]) rows[r][X] = sampleAt(us[side], vs[r]);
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
