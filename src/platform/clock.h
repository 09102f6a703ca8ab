#pragma once
// The millisecond clock the frame loop paces itself by. The system clock is
// monotonic; tests and unpaced headless runs hand the loop a clock of their own.

#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start, wrapping at 2^32 like the
  // multimedia timer it stands in for.
  virtual uint32_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

// The real clock: steady time, real sleeps.
Clock& SystemClock();

// A clock that moves only when told to: SleepMs advances it, nothing waits.
// Safe to read from several threads.
class ManualClock : public Clock {
 public:
  explicit ManualClock(uint32_t start = 0) : now_(start) {}
  uint32_t NowMs() override { return now_.load(); }
  void SleepMs(uint32_t ms) override { now_.fetch_add(ms); }
  void Advance(uint32_t ms) { now_.fetch_add(ms); }
  void Set(uint32_t ms) { now_.store(ms); }

 private:
  std::atomic<uint32_t> now_;
};

}  // namespace platform
