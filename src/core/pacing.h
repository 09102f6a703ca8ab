#pragma once
// Frame pacing and the frame-rate figures. These are shared by whichever loop
// draws frames at the time (the game loop, or the hold loops while it waits).

#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace core {

// Paces frames by whole milliseconds: a frame may start once now has reached
// the due time, which then moves to now + 1000 / targetFps (16 ms at 60).
class DirectDrawPacer {
 public:
  bool TryStart(uint32_t now, int targetFps);
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
  uint32_t due_ = 0;
};

// Paces frames within one-second windows: frame n of a window is due at
// window start + n * 1000.0 / targetFps, so the remainder of 1000 / targetFps
// is spread over the second.
class Direct3DPacer {
 public:
  bool IsDue(uint32_t now, int targetFps);
  // Sleeps 1 ms between tries until the next frame is due.
  void Wait(platform::Clock& clock, int targetFps);
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
  uint32_t windowStart_ = 0;
  int frame_ = 0;
};

// Frames counted in windows of one second: when more than 999 ms have passed
// since the window started, the count becomes the published figure.
class FrameRateCounter {
 public:
  void CountFrame(uint32_t now);
  int fps() const { return fps_; }

 private:
  bool started_ = false;
  uint32_t windowStart_ = 0;
  int count_ = 0;
  int fps_ = 0;
};

// The last 16 frame times; the average (sum >> 4) is refreshed each time the
// ring has been filled.
class FrameTimeRing {
 public:
  void Add(int frameTimeMs);
  int average() const { return average_; }

 private:
  std::array<int, 16> times_{};
  int next_ = 0;
  int average_ = 0;
};

}  // namespace core
