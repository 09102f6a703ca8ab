/*
 * Counts milliseconds from the first SystemClock() call, which constructs the one shared clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SteadyClock : public Clock {
 public:
  uint32_t NowMs() override {
    auto since = std::chrono::steady_clock::now() - start_;
    // The cast keeps the low 32 bits: 4,294,967,295 ms (about 49.7 days) is followed by 0.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace platform
