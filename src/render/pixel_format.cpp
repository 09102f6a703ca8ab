/*
 * Picks the pixel format for a display mode, with depths other than 8 and 16 falling through to
 * 32-bit, and gives each format a printable name.
 */
#include "render/pixel_format.h"

namespace render {

PixelFormat FormatForMode(int bitDepth, bool windowed) {
  if (bitDepth == 8) return PixelFormat::Index8;
  if (bitDepth == 16) return windowed ? PixelFormat::R5G6B5 : PixelFormat::A1R5G5B5;
  return PixelFormat::X8R8G8B8;
}

const char* FormatName(PixelFormat format) {
  switch (format) {
    case PixelFormat::Index8: return "P8";
    case PixelFormat::R5G6B5: return "R5G6B5";
    case PixelFormat::A1R5G5B5: return "A1R5G5B5";
    case PixelFormat::X8R8G8B8: break;
  }
  return "X8R8G8B8";
}

}  // namespace render
