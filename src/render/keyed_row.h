#pragma once
// The inner loop of keyed copies: every source pixel that is not the colour
// key replaces the destination pixel. Private to the drawing layer.

#include <cstdint>

#include "render/pixel_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

template <class T>
inline void KeyedRow(typename T::Pixel* d, const typename T::Pixel* s, int n, typename T::Pixel key) {
  int i = 0;
#if defined(__SSE2__)
  if constexpr (sizeof(typename T::Pixel) == 4) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(T::kKeyMask));
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= n; i += 4) {
      __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i transparent = _mm_cmpeq_epi32(_mm_and_si128(sp, mask), k);
      int bits = _mm_movemask_epi8(transparent);
      if (bits == 0xFFFF) continue;
      __m128i* dp = reinterpret_cast<__m128i*>(d + i);
      if (bits == 0) {
        _mm_storeu_si128(dp, sp);
        continue;
      }
      __m128i dv = _mm_loadu_si128(dp);
      _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, sp)));
    }
  } else if constexpr (sizeof(typename T::Pixel) == 2) {
    const __m128i mask = _mm_set1_epi16(static_cast<short>(T::kKeyMask));
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    for (; i + 8 <= n; i += 8) {
      __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i transparent = _mm_cmpeq_epi16(_mm_and_si128(sp, mask), k);
      __m128i* dp = reinterpret_cast<__m128i*>(d + i);
      __m128i dv = _mm_loadu_si128(dp);
      _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, sp)));
    }
  } else {
    const __m128i k = _mm_set1_epi8(static_cast<char>(key));
    for (; i + 16 <= n; i += 16) {
      __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i transparent = _mm_cmpeq_epi8(sp, k);
      __m128i* dp = reinterpret_cast<__m128i*>(d + i);
      __m128i dv = _mm_loadu_si128(dp);
      _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, sp)));
    }
  }
#endif
  for (; i < n; ++i)
    if ((s[i] & T::kKeyMask) != key) d[i] = s[i];
}

// Calls pixel(sourcePixel, destinationPixel&) for every pixel of the w x h
// area of `src` at (sx, sy) against `dst` at (x, y), passing over the source
// pixels of the colour key when `keyed` is set.
template <class T, class Pixel>
inline void ForEachKeyedPixel(PixelBuffer& dst, int x, int y, const PixelBuffer& src, int sx, int sy, int w, int h,
                              bool keyed, typename T::Pixel key, Pixel pixel) {
  using P = typename T::Pixel;
  for (int j = 0; j < h; ++j) {
    const P* s = src.Row<T>(sy + j) + sx;
    P* d = dst.Row<T>(y + j) + x;
    for (int i = 0; i < w; ++i) {
      if (keyed && (s[i] & T::kKeyMask) == key) continue;
      pixel(s[i], d[i]);
    }
  }
}

}  // namespace render
