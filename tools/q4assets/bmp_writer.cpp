/*
 * Builds a whole 8-bit bitmap in memory, headers, colour table and then pixel rows, and hands it
 * to the file writer in one piece.
 */
#include "q4assets/bmp_writer.h"

#include <string>

#include "platform/files.h"
#include "platform/little_endian.h"

namespace assets {
bool WriteBmp8(const std::filesystem::path& path, const Canvas& canvas, const Palette& palette) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 8, a width of 8 stays
  // 8.
  const int stride = (canvas.width() + 3) & ~3;
  // File header, info header and colour table, 1078 bytes in all, which is also the offset of the
  // pixels.
  const uint32_t headerSize = 14 + 40 + 256 * 4;
  const uint32_t imageSize = static_cast<uint32_t>(stride * canvas.height());
  std::string out;
  out.reserve(headerSize + imageSize);
  out += "BM";
  platform::AppendLe(out, headerSize + imageSize, 4);
  platform::AppendLe(out, 0, 4);
  platform::AppendLe(out, headerSize, 4);
  platform::AppendLe(out, 40, 4);
  platform::AppendLe(out, static_cast<uint32_t>(canvas.width()), 4);
  platform::AppendLe(out, static_cast<uint32_t>(canvas.height()), 4);  // bottom-up rows
  platform::AppendLe(out, 1, 2);
  platform::AppendLe(out, 8, 2);
  platform::AppendLe(out, 0, 4);  // no compression
  platform::AppendLe(out, imageSize, 4);
  platform::AppendLe(out, 2835, 4);
  platform::AppendLe(out, 2835, 4);
  platform::AppendLe(out, 256, 4);
  platform::AppendLe(out, 0, 4);
  // Colour table entries are stored blue, green, red and a zero byte.
  for (const Colour& c : palette) {
    out += static_cast<char>(c.b);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.r);
    out += '\0';
  }
  // A positive height in the header means the bottom row comes first, while the canvas keeps its
  // top row first.
  for (int y = canvas.height() - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(canvas.pixels().data()) + y * canvas.width(), canvas.width());
    out.append(stride - canvas.width(), '\0');
  }
  // An error here is not returned by itself; the result is that of the write below.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::WriteFileAtomic(path, out);
}

}  // namespace assets
