/*
 * Replaces the plain global operator new and delete so that a running total of live heap bytes
 * rises with each block and falls when it is freed. While an AllocationWatch exists, allocations
 * also raise a peak measured from the total at its start, and fail past its budget. The state is
 * shared by the whole program, so watches must not overlap: a second one would reset the first
 * one's start and peak.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace memory_test {
namespace {

std::atomic<long long> gLive{0};
std::atomic<long long> gStart{0};
std::atomic<long long> gPeak{0};
std::atomic<long long> gBudget{0};  // 0: no budget
std::atomic<bool> gWatching{false};

void* Allocate(size_t n) {
  if (gWatching.load(std::memory_order_relaxed)) {
    const long long budget = gBudget.load(std::memory_order_relaxed);
    // Tested before malloc, so a refused request leaves the totals unchanged. With a budget of
    // 65536 and 65000 bytes added, a request for 600 throws.
    if (budget && gLive.load() + static_cast<long long>(n) - gStart.load() > budget) throw std::bad_alloc();
  }
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  // Release gets no dependable size, so both sides count the block's usable size and the total
  // balances.
  const long long live = gLive += static_cast<long long>(malloc_usable_size(p));
  if (gWatching.load(std::memory_order_relaxed)) {
    long long peak = gPeak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    while (live - gStart.load() > peak && !gPeak.compare_exchange_weak(peak, live - gStart.load())) {
    }
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  gLive -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

AllocationWatch::AllocationWatch(size_t budget) {
  gStart = gLive.load();
  gPeak = 0;
  gBudget = static_cast<long long>(budget);
  gWatching = true;
}

AllocationWatch::~AllocationWatch() {
  gWatching = false;
  gBudget = 0;
}

size_t AllocationWatch::peak() const { return static_cast<size_t>(gPeak.load()); }

}  // namespace memory_test

void* operator new(size_t n) { return memory_test::Allocate(n); }
void* operator new[](size_t n) { return memory_test::Allocate(n); }
void operator delete(void* p) noexcept { memory_test::Release(p); }
void operator delete[](void* p) noexcept { memory_test::Release(p); }
void operator delete(void* p, size_t) noexcept { memory_test::Release(p); }
void operator delete[](void* p, size_t) noexcept { memory_test::Release(p); }
