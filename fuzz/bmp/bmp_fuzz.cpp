// The bitmap reader on arbitrary bytes: it must refuse or decode, never read
// outside the input or allocate beyond its limits.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto result = render::ReadBmp(std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.image) {
    const auto& image = *result.image;
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) __builtin_trap();
  }
  return 0;
}
