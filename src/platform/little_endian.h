#pragma once
// Little-endian numbers of 1 to 4 bytes in byte buffers: the files and
// messages whose layout is fixed byte by byte (key configuration, bitmaps,
// the editor's notices, the asset writers). Callers check the bounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline uint32_t GetLe(const uint8_t* at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint32_t{at[i]} << (8 * i);
  return value;
}

inline uint32_t GetLe(std::string_view bytes, size_t at, int width) {
  return GetLe(reinterpret_cast<const uint8_t*>(bytes.data()) + at, width);
}

inline void PutLe(char* at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void AppendLe(std::string& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace platform
