// The colour change routine: the picture tinted towards one palette colour.

#include <algorithm>

#include "render/blend_routines.h"
#include "render/clip.h"
#include "render/display.h"
#include "render/keyed_row.h"
#include "render/routine_pictures.h"

namespace render {
namespace {

// The source's share of the mix, out of 255, per strength 1..4.
constexpr int kSourceShare[] = {128, 64, 32, 16};

// Strength 1 is a plain average; higher ones keep less of the source. A source of 200 towards 0
// gives 100 at strength 1, 200 * 64 / 255 = 50 at 2, and 12 at 4. Strength must be 1 to 4, as it
// indexes the table.
uint8_t Mix(int source, int colour, int strength) {
  if (strength == 1) return static_cast<uint8_t>((source + colour) / 2);
  const int w = kSourceShare[strength - 1];
  return static_cast<uint8_t>((source * w + colour * (255 - w)) / 255);
}

template <class T>
void ColourChange(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h, bool keyed,
                  typename T::Pixel key, int colourIndex, Rgb colour, int strength) {
  using P = typename T::Pixel;
  ForEachKeyedPixel<T>(dst, x, y, src, sx, sy, w, h, keyed, key, [&](P s, P& d) {
    if constexpr (kIsIndexed<T>) {
      uint8_t p = s;
      // Palette indices cannot be mixed by arithmetic, so strength becomes the number of blends,
      // each starting from the result of the one before.
      for (int n = 0; n < strength; ++n) p = BlendIndex(p, static_cast<uint8_t>(colourIndex));
      d = p;
    } else {
      const Rgb c = T::ToRgb(s);
      d = T::FromRgb({Mix(c.r, colour.r, strength), Mix(c.g, colour.g, strength), Mix(c.b, colour.b, strength)});
    }
  });
}

}  // namespace

// Clipping shifts the source position along with the target and gives up when nothing is left to
// draw. Out-of-range arguments are pulled in, not refused: colour to 0..255 and strength to 1..4,
// so a strength of 0 still tints as 1.
void DDColorChange(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source, int srcX,
                   int srcY, bool keyed, int colour, int strength) {
  if (!ResolveForDrawing(destination, source)) return;
  if (!ClipCopy(x, y, srcX, srcY, width, height, source->width, source->height, destination->width,
                destination->height))
    return;
  const int index = std::clamp(colour, 0, 255);
  const Rgb rgb = CurrentDisplay()->palette[static_cast<size_t>(index)];
  // Reading from the picture being written is fine here: each pixel reads
  // only itself.
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    ColourChange<T>(destination->Pixels(), x, y, source->Pixels(), srcX, srcY, width, height,
                    keyed && source->colourKeyed, static_cast<typename T::Pixel>(source->lpDT->colourKey & T::kKeyMask),
                    index, rgb, std::clamp(strength, 1, 4));
  });
}

}  // namespace render
