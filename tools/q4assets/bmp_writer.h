#pragma once
#include <filesystem>

#include "q4assets/canvas.h"
#include "q4assets/default_palette.h"

namespace assets {
// Writes an uncompressed 8-bit Windows bitmap with the full 256-entry colour
// table; false when the file cannot be written.
bool WriteBmp8(const std::filesystem::path& path, const Canvas& canvas, const Palette& palette);
}  // namespace assets
