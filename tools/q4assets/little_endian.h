#pragma once
// Little-endian numbers appended to a file being built in memory (the
// bitmap and wave writers).

#include <cstdint>
#include <string>

namespace assets {

inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace assets
