#pragma once
// The most objects the commands keep alive on a stage. A command at its
// stored maxima (127 clones of 127 objects, 50 rows of "落雷", repeated every
// frame) would otherwise grow the lists without bound; once a list is full
// the command creates nothing more until objects have ended.

#include <cstddef>

namespace play {

inline constexpr size_t kMaxLiveShots = 8192;
inline constexpr size_t kMaxLiveCharacters = 4096;
inline constexpr size_t kMaxLiveItems = 4096;

}  // namespace play
