#pragma once
// Writing and reading RGB PNG files: screenshots and the golden images of the
// drawing tests. Pixels are 32-bit 0x??RRGGBB (the top byte is ignored when
// writing and 255 when reading), rows top-down.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// Writes through WriteFileAtomic: a failed write leaves the old file.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* pixels);
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);

}  // namespace platform
