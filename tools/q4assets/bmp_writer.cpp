#include "q4assets/bmp_writer.h"

#include <string>

#include "platform/files.h"
#include "q4assets/little_endian.h"

namespace assets {
bool WriteBmp8(const std::filesystem::path& path, const Canvas& canvas, const Palette& palette) {
  const int stride = (canvas.width() + 3) & ~3;
  const uint32_t headerSize = 14 + 40 + 256 * 4;
  const uint32_t imageSize = static_cast<uint32_t>(stride * canvas.height());
  std::string out;
  out.reserve(headerSize + imageSize);
  out += "BM";
  Put32(out, headerSize + imageSize);
  Put32(out, 0);
  Put32(out, headerSize);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(canvas.width()));
  Put32(out, static_cast<uint32_t>(canvas.height()));  // bottom-up rows
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  for (const Colour& c : palette) {
    out += static_cast<char>(c.b);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.r);
    out += '\0';
  }
  for (int y = canvas.height() - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(canvas.pixels().data()) + y * canvas.width(), canvas.width());
    out.append(stride - canvas.width(), '\0');
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::WriteFileAtomic(path, out);
}

}  // namespace assets
