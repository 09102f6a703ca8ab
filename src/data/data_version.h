#pragma once
// The data versions shared by every data file. Files start with a 4-byte
// version; this program writes nDataVersion and refuses files with a greater
// one. nFileVersion and bNewerFile describe the file most recently opened for
// reading: loaders consult bNewerFile to choose their failure message. Only
// one data file is read at a time (the frame thread, or the loader thread
// while the frame thread waits for it).

#include <atomic>
#include <cstdint>

namespace data {

inline constexpr uint32_t nDataVersion = 808;

inline std::atomic<uint32_t> nFileVersion{0};
inline std::atomic<bool> bNewerFile{false};

}  // namespace data
