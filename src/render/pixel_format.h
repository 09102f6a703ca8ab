#pragma once
// Pixel formats of the display and of every picture. A picture always has the
// display's format: 8-bit palette indices, 16-bit R5G6B5 (windowed) or
// A1R5G5B5 (full screen), or 32-bit X8R8G8B8. The pixel routines are written
// once as templates over the traits below and instantiated per format through
// WithFormat.
//
// 16-bit colours are quantised with rounding both ways, so converting a 16-bit
// value to RGB and back gives the same value: a picture's pixels and the
// transparent colour are converted by the same function, and the colour key
// matches exactly the pixels whose converted colour equals the converted key.

#include <cstdint>
#include <utility>

namespace render {

enum class PixelFormat : uint8_t { Index8, R5G6B5, A1R5G5B5, X8R8G8B8 };

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr uint32_t ScaleToMask(uint32_t c, uint32_t mask) { return (c * mask + 127) / 255; }
inline constexpr uint8_t ScaleFromMask(uint32_t q, uint32_t mask) {
  return static_cast<uint8_t>((q * 255 + mask / 2) / mask);
}

// 8-bit: the pixel is a palette index; colours need the palette and are
// handled by the callers.
struct Index8Traits {
  using Pixel = uint8_t;
  static constexpr PixelFormat kFormat = PixelFormat::Index8;
  static constexpr Pixel kKeyMask = 0xFF;
};

struct R5G6B5Traits {
  using Pixel = uint16_t;
  static constexpr PixelFormat kFormat = PixelFormat::R5G6B5;
  static constexpr Pixel kKeyMask = 0xFFFF;
  static constexpr Pixel FromRgb(Rgb c) {
    return static_cast<Pixel>(ScaleToMask(c.r, 31) << 11 | ScaleToMask(c.g, 63) << 5 |
                              ScaleToMask(c.b, 31));
  }
  static constexpr Rgb ToRgb(Pixel p) {
    return {ScaleFromMask(p >> 11 & 31, 31), ScaleFromMask(p >> 5 & 63, 63),
            ScaleFromMask(p & 31, 31)};
  }
};

// The alpha bit is set on every pixel and takes no part in the colour key.
struct A1R5G5B5Traits {
  using Pixel = uint16_t;
  static constexpr PixelFormat kFormat = PixelFormat::A1R5G5B5;
  static constexpr Pixel kKeyMask = 0x7FFF;
  static constexpr Pixel FromRgb(Rgb c) {
    return static_cast<Pixel>(0x8000 | ScaleToMask(c.r, 31) << 10 | ScaleToMask(c.g, 31) << 5 |
                              ScaleToMask(c.b, 31));
  }
  static constexpr Rgb ToRgb(Pixel p) {
    return {ScaleFromMask(p >> 10 & 31, 31), ScaleFromMask(p >> 5 & 31, 31),
            ScaleFromMask(p & 31, 31)};
  }
};

// The top byte is 255 on every pixel and takes no part in the colour key.
struct X8R8G8B8Traits {
  using Pixel = uint32_t;
  static constexpr PixelFormat kFormat = PixelFormat::X8R8G8B8;
  static constexpr Pixel kKeyMask = 0x00FFFFFF;
  static constexpr Pixel FromRgb(Rgb c) {
    return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  static constexpr Rgb ToRgb(Pixel p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
  }
};

// Calls fn(Traits{}) with the traits of `format`.
template <class Fn>
decltype(auto) WithFormat(PixelFormat format, Fn&& fn) {
  switch (format) {
    case PixelFormat::Index8: return std::forward<Fn>(fn)(Index8Traits{});
    case PixelFormat::R5G6B5: return std::forward<Fn>(fn)(R5G6B5Traits{});
    case PixelFormat::A1R5G5B5: return std::forward<Fn>(fn)(A1R5G5B5Traits{});
    case PixelFormat::X8R8G8B8: break;
  }
  return std::forward<Fn>(fn)(X8R8G8B8Traits{});
}

template <class T>
inline constexpr bool kIsIndexed = T::kFormat == PixelFormat::Index8;

// The pixel format of a display mode.
PixelFormat FormatForMode(int bitDepth, bool windowed);
const char* FormatName(PixelFormat format);

}  // namespace render
