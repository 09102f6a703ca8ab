/*
 * Decides from millisecond clock readings when a frame may start, and derives the displayed rate
 * and average time. Each first call after a start or reset sets its own time base.
 */
#include "core/pacing.h"

namespace core {

bool DirectDrawPacer::TryStart(uint32_t now, int targetFps) {
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  // The signed difference survives the clock's wrap: with due_ at 5 and now at 0xFFFFFFFE it is
  // -7, still early.
  if (static_cast<int32_t>(now - due_) < 0) return false;
  // A rate of 0 or less would divide by zero: such a frame rate does not pace.
  due_ = targetFps > 0 ? now + 1000u / static_cast<uint32_t>(targetFps) : now;
  return true;
}

bool Direct3DPacer::IsDue(uint32_t now, int targetFps) {
  if (targetFps <= 0) return true;
  if (!started_) {
    started_ = true;
    windowStart_ = now;
    frame_ = 0;
  }
  // At 60 frames a second, frame 1 is due at 16.67 ms and so passes at 17, frame 3 at 50.
  double due = frame_ * 1000.0 / targetFps;
  if (static_cast<double>(now - windowStart_) < due) return false;
  if (++frame_ >= targetFps) {
    windowStart_ = now;
    frame_ = 0;
  }
  return true;
}

void Direct3DPacer::Wait(platform::Clock& clock, int targetFps) {
  while (!IsDue(clock.NowMs(), targetFps)) clock.SleepMs(1);
}

void FrameRateCounter::CountFrame(uint32_t now) {
  if (!started_) {
    started_ = true;
    windowStart_ = now;
  }
  ++count_;
  if (now - windowStart_ > 999) {
    fps_ = count_;
    count_ = 0;
    windowStart_ = now;
  }
}

void FrameTimeRing::Add(int frameTimeMs) {
  times_[next_++] = frameTimeMs;
  if (next_ == static_cast<int>(times_.size())) {
    next_ = 0;
    int sum = 0;
    for (int t : times_) sum += t;
    average_ = sum >> 4;
  }
}

}  // namespace core
