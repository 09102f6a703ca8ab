#pragma once
// Reader of Windows bitmap files: 1, 4 and 8 bits with a colour table
// (uncompressed, or run-length encoded at 4 and 8 bits), 16 and 32 bits
// (5-5-5 / 8-8-8 by default, or with channel masks), 24 bits; rows stored
// bottom-up or top-down. Sizes and offsets are checked against the file before
// anything is allocated; a damaged file gives an error text, never a crash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/pixel_format.h"

namespace render {

struct BmpImage {
  int width = 0, height = 0;
  int bitCount = 0;
  // Top-down rows. `pixels` is always filled; `indices` only for images with a
  // colour table (1, 4, 8 bits), whose entries are `palette` padded with
  // black to 256.
  std::vector<Rgb> pixels;
  std::vector<uint8_t> indices;
  std::vector<Rgb> palette;
  bool HasIndices() const { return !indices.empty(); }
};

struct BmpResult {
  std::optional<BmpImage> image;
  std::string error;  // Shift-JIS; empty on success
};

// Largest picture accepted: each side and the whole area.
inline constexpr int kBmpMaxSide = 16384;
inline constexpr int64_t kBmpMaxPixels = int64_t{1} << 25;

BmpResult ReadBmp(std::string_view bytes);

}  // namespace render
