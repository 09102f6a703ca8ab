#pragma once
// Counts the bytes the global operator new hands out in this test binary:
// the peak of live bytes over a stretch of code, and an optional budget past
// which operator new throws std::bad_alloc as it would when memory runs out.

#include <cstddef>

namespace memory_test {

class AllocationWatch {
 public:
  // Starts counting from the bytes live now; `budget` (0 for none) is the
  // most bytes the watched code may add before an allocation fails.
  explicit AllocationWatch(size_t budget = 0);
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The most bytes live at once above the start.
  size_t peak() const;
};

}  // namespace memory_test
