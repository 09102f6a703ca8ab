#pragma once
// The data versions shared by every data file. Files start with a 4-byte
// version; this program writes nDataVersion and refuses files with a greater
// one. nFileVersion and bNewerFile report the header of the file most
// recently opened for reading, for logs; no read depends on them (a Reader
// carries its file's version, a LoadResult reports it).

#include <atomic>
#include <cstdint>

namespace data {

inline constexpr uint32_t nDataVersion = 808;

inline std::atomic<uint32_t> nFileVersion{0};
inline std::atomic<bool> bNewerFile{false};

}  // namespace data
