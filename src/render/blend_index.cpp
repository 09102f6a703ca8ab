// The 8-bit blending table, worked out from the program's palette as entries
// are asked for.

#include <array>
#include <cstdint>

#include "render/blend_routines.h"
#include "render/display.h"

namespace render {
namespace {

struct BlendCache {
  Palette palette{};
  std::array<int16_t, 256 * 256> entries{};
  bool filled = false;
};

}  // namespace

uint8_t BlendIndex(uint8_t a, uint8_t b) {
  const Display* display = CurrentDisplay();
  if (!display) return a;
  // One table per drawing thread; a palette change starts it over.
  thread_local BlendCache cache;
  if (!cache.filled || cache.palette != display->palette) {
    cache.palette = display->palette;
    cache.entries.fill(-1);
    cache.filled = true;
  }
  int16_t& entry = cache.entries[size_t{a} << 8 | b];
  if (entry < 0) {
    const Rgb p = display->palette[a], q = display->palette[b];
    const Rgb mean{static_cast<uint8_t>((p.r + q.r) / 2), static_cast<uint8_t>((p.g + q.g) / 2),
                   static_cast<uint8_t>((p.b + q.b) / 2)};
    entry = static_cast<int16_t>(display->PixelOf(mean));
  }
  return static_cast<uint8_t>(entry);
}

}  // namespace render
