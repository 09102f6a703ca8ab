#pragma once
// Hands finished frames from the thread that draws them to the window thread,
// which shows them. A frame is copied in only once the window thread has taken
// the previous one: an unpaced game makes frames far faster than a screen shows
// them, and copying each would cost more than drawing it. While frames are
// presented, the one on screen is therefore never more than one frame behind.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/window.h"

namespace app {

class FrameMailbox {
 public:
  // Any thread: copies the frame in (the caller then wakes the window).
  void Put(const platform::FrameImage& frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fresh_) return;  // the window has not shown the last one yet
    width_ = frame.width;
    height_ = frame.height;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.pitch, width_,
                  pixels_.begin() + static_cast<size_t>(y) * width_);
    fresh_ = true;
  }

  // A copy of the frame last put in (empty before the first).
  std::vector<uint32_t> Last(int& width, int& height) {
    std::lock_guard<std::mutex> lock(mutex_);
    width = width_;
    height = height_;
    return pixels_;
  }

  // Window thread: shows the newest frame if there is one not yet shown (or
  // always, with `again`, after the window was exposed).
  void ShowOn(platform::Window& window, bool again = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!(fresh_ || again) || pixels_.empty()) return;
    fresh_ = false;
    window.Present({pixels_.data(), width_, height_, width_});
  }

 private:
  std::mutex mutex_;
  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  bool fresh_ = false;
};

}  // namespace app
