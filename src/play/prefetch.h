#pragma once
// Asks the processor to bring an object's cache line in ahead of its use.
// The stage's characters and shots are reached through pointers, a pattern
// the processor cannot foresee; a loop over them asks for the object a few
// places ahead, so that its line arrives while the present one is worked on.

#include <cstddef>

namespace play {

// How many places ahead the loops over the stage's objects ask.
inline constexpr size_t kPrefetchAhead = 4;

inline void Prefetch(const void* p) { __builtin_prefetch(p); }

}  // namespace play
