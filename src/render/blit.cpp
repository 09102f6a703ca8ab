// Rectangle copies and fills over every pixel format.

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/blend.h"
#include "render/clip.h"
#include "render/drawing.h"
#include "render/keyed_row.h"

namespace render {
namespace {

bool Usable(const DDSURFACEDATA* p) { return p && p->Valid(); }

// Copies a rectangle the caller has already clipped to both pictures; nothing here checks bounds.
// Source and destination may be the same picture, so the order of rows and pixels matters.
template <class T>
void CopyRect(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h,
              bool keyed, uint32_t key) {
  using P = typename T::Pixel;
  const bool same = &dst == &src;
  const bool upwards = same && y > sy;  // overlapping copy inside one picture
  const P k = static_cast<P>(key & T::kKeyMask);
  for (int n = 0; n < h; ++n) {
    // When the copy moves down inside one picture, the bottom row goes first. With sy 0, y 1 and h
    // 3 the order is 2, 1, 0; from the top, row 0 would overwrite row 1 before it was read.
    int j = upwards ? h - 1 - n : n;
    P* d = dst.Row<T>(y + j) + x;
    const P* s = src.Row<T>(sy + j) + sx;
    if (!keyed) {
      std::memmove(d, s, sizeof(P) * w);
    } else if (same && y + j == sy + j && x > sx) {
      // A keyed shift to the right within the same rows runs from right to left, since a pass from
      // the left would read pixels it had just written. The unkeyed branch leaves this to memmove.
      for (int i = w - 1; i >= 0; --i)
        if ((s[i] & T::kKeyMask) != k) d[i] = s[i];
    } else {
      KeyedRow<T>(d, s, w, k);
    }
  }
}

Rgb ColourOf(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)};
}

// Source position of destination pixel i of n, scaled from `size` source
// pixels, in 1/256 pixel (pixel centres meet pixel centres).
// The product needs more than 64 bits for pictures near the int limits; the
// result, below size * 256, fits again.
int64_t SampleFixed(int64_t i, int64_t n, int64_t size) {
  // Stretching 2 pixels to 4 gives -64, 64, 192 and 320, which the nearest sampling below rounds
  // to source pixels 0, 0, 1 and 1. With equal sizes the result is exactly i * 256.
  const __int128 scaled = (__int128{2} * i + 1) * size * 256;
  return static_cast<int64_t>(scaled / (__int128{2} * n)) - 128;
}

// Walks the destination pixels and looks up the source position of each, so no gaps appear when
// enlarging. Clipping limits only the pixels visited; w, h, sw and sh stay whole because the scale
// comes from them. All four must be positive. A null `state` means a plain nearest-pixel copy.
template <class T>
void StretchRect(PixelBuffer& dst, int x, int y, int w, int h, const PixelBuffer& src, int sx, int sy,
                 int sw, int sh, bool keyed, uint32_t key, const DrawState* state) {
  using P = typename T::Pixel;
  // The sums are made in 64 bits so that x + w near the int limit does not overflow before it is
  // cut to the picture.
  const int x0 = std::max(x, 0), x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + w, dst.width()));
  const int y0 = std::max(y, 0), y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + h, dst.height()));
  if (x0 >= x1 || y0 >= y1) return;
  const P k = static_cast<P>(key & T::kKeyMask);
  // The sampled source area: the source rectangle inside the source picture.
  const int ux0 = std::max(sx, 0), ux1 = static_cast<int>(std::min<int64_t>(int64_t{sx} + sw, src.width()));
  const int vy0 = std::max(sy, 0), vy1 = static_cast<int>(std::min<int64_t>(int64_t{sy} + sh, src.height()));
  if (ux0 >= ux1 || vy0 >= vy1) return;

  const bool smooth = state && state->filter == 2 && (w != sw || h != sh);
  std::vector<int> column(x1 - x0), fraction(x1 - x0);
  for (int i = x0; i < x1; ++i) {
    int64_t u = SampleFixed(int64_t{i} - x, w, sw);
    // Rounds down for negative positions too, where plain division would round towards zero. For u
    // = -64 the whole part is -1 and the fraction 192, so the fraction stays within 0..255.
    int64_t whole = u >= 0 ? u / 256 : -((255 - u) / 256);
    // Columns outside the sampled area all act alike: one step beyond it.
    const int64_t sampled = smooth ? sx + whole : sx + (u + 128) / 256;
    // The nearest loop recognises these outside values and skips the column, while the smooth loop
    // pulls them back to the edge pixel.
    column[i - x0] = static_cast<int>(std::clamp<int64_t>(sampled, int64_t{ux0} - 1, ux1));
    fraction[i - x0] = static_cast<int>(u - whole * 256);
  }
  const Rgb colour = state ? ColourOf(state->colour) : Rgb{255, 255, 255};
  // May stay null, because both places that call it run only with a state.
  const BlendFunction blend = state ? BlendFor(state->blend) : nullptr;
  // A negative alpha counts as opaque and anything above 255 is capped.
  const int alpha = state && state->alpha >= 0 ? std::min(state->alpha, 255) : 255;

  for (int j = y0; j < y1; ++j) {
    P* d = dst.Row<T>(j);
    int64_t v = SampleFixed(int64_t{j} - y, h, sh);
    if (!smooth) {
      // v is at least -128, so the sum is never negative and the division rounds down as wanted.
      int64_t row = sy + (v + 128) / 256;
      if (row < vy0 || row >= vy1) continue;
      const P* s = src.Row<T>(static_cast<int>(row));
      for (int i = x0; i < x1; ++i) {
        int u = column[i - x0];
        if (u < ux0 || u >= ux1) continue;
        P p = s[u];
        if (keyed && (p & T::kKeyMask) == k) continue;
        // Indexed pixels are palette numbers, which cannot be mixed by arithmetic, so they are
        // copied unchanged.
        if constexpr (!kIsIndexed<T>) {
          if (state) {
            Rgb c = blend(T::ToRgb(p), colour);
            if (alpha < 255) {
              Rgb b = T::ToRgb(d[i]);
              // With alpha 128, a channel of 200 over 100 gives (25600 + 12700) / 255 = 150.
              auto mix = [&](int a, int z) { return static_cast<uint8_t>((a * alpha + z * (255 - alpha)) / 255); };
              c = {mix(c.r, b.r), mix(c.g, b.g), mix(c.b, b.b)};
            }
            p = T::FromRgb(c);
          }
        }
        d[i] = p;
      }
      continue;
    }
    if constexpr (!kIsIndexed<T>) {
      // Smooth sampling: the four neighbours weighted by distance; transparent
      // ones count as black with no coverage, so edges of keyed pictures
      // blend into what lies below.
      int64_t whole = v >= 0 ? v / 256 : -((255 - v) / 256);
      int fv = static_cast<int>(v - whole * 256);
      // Beyond the border both rows become the edge row, so the edge pixel repeats there instead
      // of being skipped as in nearest sampling.
      int r0 = static_cast<int>(std::clamp<int64_t>(sy + whole, vy0, vy1 - 1));
      int r1 = static_cast<int>(std::clamp<int64_t>(sy + whole + 1, vy0, vy1 - 1));
      const P* rows[2] = {src.Row<T>(r0), src.Row<T>(r1)};
      for (int i = x0; i < x1; ++i) {
        int c0 = std::clamp(column[i - x0], ux0, ux1 - 1);
        int c1 = std::clamp(column[i - x0] + 1, ux0, ux1 - 1);
        int fu = fraction[i - x0];
        // The four weights add up to 65536, which is why the sums are shifted by 16 afterwards.
        // With fu 192 and fv 0 they are 16384, 49152, 0 and 0.
        const int weight[4] = {(256 - fu) * (256 - fv), fu * (256 - fv), (256 - fu) * fv, fu * fv};
        const P texel[4] = {rows[0][c0], rows[0][c1], rows[1][c0], rows[1][c1]};
        int64_t r = 0, g = 0, b = 0, a = 0;
        for (int t = 0; t < 4; ++t) {
          if (keyed && (texel[t] & T::kKeyMask) == k) continue;
          Rgb c = T::ToRgb(texel[t]);
          r += int64_t{weight[t]} * c.r, g += int64_t{weight[t]} * c.g, b += int64_t{weight[t]} * c.b;
          a += int64_t{weight[t]} * 255;
        }
        // Four opaque neighbours give 255. If keyed neighbours hold half the weight it is 127, and
        // an alpha of 128 lowers that to 63.
        int coverage = static_cast<int>(a >> 16) * alpha / 255;
        if (coverage == 0) continue;
        Rgb c = blend({static_cast<uint8_t>(r >> 16), static_cast<uint8_t>(g >> 16), static_cast<uint8_t>(b >> 16)},
                      colour);
        Rgb under = T::ToRgb(d[i]);
        auto mix = [&](int s, int z) { return static_cast<uint8_t>((s * coverage + z * (255 - coverage)) / 255); };
        d[i] = T::FromRgb({mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b)});
      }
    }
  }
}

// True when drawing with the state would give the picture's own pixels. The filter is not looked
// at, because it has no effect on an unscaled copy, the one case where this result decides the
// path.
bool IsPlainState(const DrawState& s) {
  return s.alpha < 0 && ((s.blend == 4 && (s.colour & 0xFFFFFF) == 0xFFFFFF) || s.blend == 2);
}

}  // namespace

void DDBlt(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY,
           int width, int height, bool keyed) {
  Display* display = CurrentDisplay();
  if (!display) return;
  destination = display->Resolve(destination);
  source = display->Resolve(source);
  if (!Usable(destination) || !Usable(source)) return;
  if (!ClipCopy(x, y, srcX, srcY, width, height, source->width, source->height, destination->width,
                destination->height))
    return;
  // The destination's format picks the pixel type for both pictures, so they must share one
  // format.
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    CopyRect<decltype(traits)>(destination->Pixels(), x, y, source->Pixels(), srcX, srcY, width, height,
                               keyed && source->colourKeyed, source->lpDT->colourKey);
  });
}

void DDBltStretch(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source,
                  int srcX, int srcY, int srcWidth, int srcHeight, bool keyed) {
  Display* display = CurrentDisplay();
  // Sizes of zero or less stop here, since SampleFixed divides by the destination size.
  if (!display || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
  const DrawState& state = display->drawState;
  // Only the Direct3D variant applies the draw state; an unscaled copy without
  // one is a plain copy.
  const bool applyState = display->direct3D() && !IsPlainState(state);
  const bool scaled = width != srcWidth || height != srcHeight;
  if (!scaled && !applyState) {
    // The pictures are passed on unresolved because DDBlt resolves them itself.
    DDBlt(destination, x, y, source, srcX, srcY, width, height, keyed);
    return;
  }
  destination = display->Resolve(destination);
  source = display->Resolve(source);
  if (!Usable(destination) || !Usable(source)) return;
  // A plain state is still passed on when scaling, since its filter can ask for smooth sampling.
  const DrawState* applied = display->direct3D() ? &state : nullptr;
  WithFormat(destination->Pixels().format(), [&](auto traits) {
    StretchRect<decltype(traits)>(destination->Pixels(), x, y, width, height, source->Pixels(), srcX, srcY,
                                  srcWidth, srcHeight, keyed && source->colourKeyed,
                                  source->lpDT->colourKey, applied);
  });
}

// DDBltStretch has no parameters for alpha and blend, so they travel through the draw state. They
// are reset afterwards, not restored: no earlier values are saved here.
void DDBltEx(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source,
             int srcX, int srcY, int srcWidth, int srcHeight, bool keyed, int alpha, int blend) {
  DDSetAlpha(alpha);
  DDSetBlendMode(blend);
  DDBltStretch(destination, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, keyed);
  DDResetAlpha();
  DDResetBlendMode();
}

void DDFillPixel(DDSURFACEDATA* picture, int x, int y, int width, int height, uint32_t pixel) {
  Display* display = CurrentDisplay();
  if (!display) return;
  picture = display->Resolve(picture);
  if (!Usable(picture)) return;
  // ClipCopy wants a source position as well, so the picture stands in for its own source and
  // these copies take the source side's adjustments.
  int sx = x, sy = y;  // clip against the picture alone
  if (!ClipCopy(x, y, sx, sy, width, height, picture->width, picture->height, picture->width, picture->height))
    return;
  WithFormat(picture->Pixels().format(), [&](auto traits) {
    using T = decltype(traits);
    for (int j = 0; j < height; ++j) {
      auto* row = picture->Pixels().Row<T>(y + j) + x;
      std::fill_n(row, width, static_cast<typename T::Pixel>(pixel));
    }
  });
}

void DDFillPal(DDSURFACEDATA* picture, int x, int y, int width, int height, int paletteIndex) {
  Display* display = CurrentDisplay();
  if (!display || !Usable(display->Resolve(picture))) return;
  Rgb colour = PalNumToRGB(paletteIndex);
  // In 8 bits a valid index is written as it is, since going through its colour could end on
  // another entry with the same colour. Other formats and indices outside 0..255 go through the
  // colour.
  uint32_t value = display->format() == PixelFormat::Index8 && paletteIndex >= 0 && paletteIndex <= 255
                       ? static_cast<uint32_t>(paletteIndex)
                       : display->PixelOf(colour);
  DDFillPixel(picture, x, y, width, height, value);
}

void DDFillAllPal(DDSURFACEDATA* picture, int paletteIndex) {
  Display* display = CurrentDisplay();
  if (!display) return;
  // Resolved here only to learn the size; DDFillPal gets the original pointer and resolves it
  // again.
  DDSURFACEDATA* target = display->Resolve(picture);
  if (!Usable(target)) return;
  DDFillPal(picture, 0, 0, target->width, target->height, paletteIndex);
}

}  // namespace render
