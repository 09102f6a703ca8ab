/*
 * Converts pictures to packed opaque 32-bit pixels, choosing the per-pixel conversion once per
 * picture by its format. The vector overload sizes the storage and leaves the work to the pointer
 * overload.
 */
#include "render/frame.h"

namespace render {

void PictureToRgb32(const DDSURFACEDATA& picture, const Palette& palette, uint32_t* out) {
  if (!picture.Valid()) return;
  const PixelBuffer& pixels = picture.Pixels();
  uint32_t lookup[256];
  for (int i = 0; i < 256; ++i)
    lookup[i] = 0xFF000000u | uint32_t{palette[i].r} << 16 | uint32_t{palette[i].g} << 8 | palette[i].b;
  WithFormat(pixels.format(), [&](auto traits) {
    using T = decltype(traits);
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
      const auto* row = pixels.Row<T>(y);
      // Output rows follow each other without padding: at width 640, row 2 starts at pixel 1280.
      uint32_t* dst = out + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        if constexpr (kIsIndexed<T>) dst[x] = lookup[row[x]];
        else if constexpr (T::kFormat == PixelFormat::X8R8G8B8) dst[x] = row[x] | 0xFF000000u;
        else dst[x] = X8R8G8B8Traits::FromRgb(T::ToRgb(row[x]));
      }
    }
  });
}

std::vector<uint32_t> PictureToRgb32(const DDSURFACEDATA& picture, const Palette& palette) {
  std::vector<uint32_t> out;
  if (!picture.Valid()) return out;
  // Sized from the picture's record while the writer loops over its pixel buffer, so both must
  // have the same dimensions.
  out.resize(static_cast<size_t>(picture.width) * picture.height);
  PictureToRgb32(picture, palette, out.data());
  return out;
}

}  // namespace render
