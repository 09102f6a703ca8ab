// The translucent copy: the source mixed half and half with what is there.

#include <algorithm>

#include "render/blend_routines.h"
#include "render/clip.h"
#include "render/display.h"
#include "render/keyed_row.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// Mixes in one of three ways. Indexed formats go through BlendIndex, Direct3D weights the two
// colours by alpha, and otherwise the two are averaged and alpha has no effect.
template <class T>
void Translucent(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h, bool keyed,
                 typename T::Pixel key, typename T::Pixel destinationKey, bool direct3D, int alpha) {
  using P = typename T::Pixel;
  ForEachKeyedPixel<T>(dst, x, y, src, sx, sy, w, h, keyed, key, [&](P s, P& d) {
    if constexpr (kIsIndexed<T>) {
      d = BlendIndex(s, d);
    } else if (direct3D) {
      const Rgb a = T::ToRgb(s), b = T::ToRgb(d);
      // Alpha 255 gives the source and 0 the destination; 200 over 100 at alpha 128 gives 38300 /
      // 255 = 150. Alpha must be within 0 to 255 for the result to fit a byte.
      auto mix = [&](int p, int q) { return static_cast<uint8_t>((p * alpha + q * (255 - alpha)) / 255); };
      d = T::FromRgb({mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
    } else if ((d & T::kKeyMask) == destinationKey) {
      // A destination pixel in the key colour counts as empty, so the source replaces it;
      // averaging would tint the result with the key colour.
      d = s;
    } else {
      const Rgb a = T::ToRgb(s), b = T::ToRgb(d);
      d = T::FromRgb({static_cast<uint8_t>((a.r + b.r) / 2), static_cast<uint8_t>((a.g + b.g) / 2),
                      static_cast<uint8_t>((a.b + b.b) / 2)});
    }
  });
}

}  // namespace

void DDTranslucent(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source, int srcX,
                   int srcY, bool keyed, int alpha) {
  if (!ResolveForDrawing(destination, source)) return;
  if (!ClipCopy(x, y, srcX, srcY, width, height, source->width, source->height, destination->width,
                destination->height))
    return;
  const Display* display = CurrentDisplay();
  PixelBuffer copy;
  const PixelBuffer* from = &source->Pixels();
  // Copying a surface onto itself reads from a snapshot, as overlapping areas would otherwise mix
  // pixels that were already mixed.
  if (source == destination) copy = source->Pixels(), from = &copy;
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    using P = typename T::Pixel;
    // The two keys have different origins: the source's comes from its own surface, the
    // destination's from the display.
    Translucent<T>(destination->Pixels(), x, y, *from, srcX, srcY, width, height, keyed && source->colourKeyed,
                   static_cast<P>(source->lpDT->colourKey & T::kKeyMask),
                   static_cast<P>(display->keyPixel & T::kKeyMask), display->direct3D(), std::clamp(alpha, 0, 255));
  });
}

}  // namespace render
