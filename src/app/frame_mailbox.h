#pragma once
// Hands finished frames from the thread that draws them to the window thread,
// which shows them. A frame is copied in only once the window thread has taken
// the previous one: an unpaced game makes frames far faster than a screen shows
// them, and making and copying each would cost more than drawing it. While
// frames are presented, the one on screen is therefore never more than one
// frame behind. The window thread shows frames outside the lock, so a slow
// presentation never holds up the drawing thread.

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
    if (!fresh_) CopyIn(frame);
  }

  // As Put, with the frame made only when it is taken: `compose` gives the
  // pixels of a `width` × `height` frame.
  template <class Compose>
  void PutComposed(int width, int height, const Compose& compose) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fresh_) CopyIn({compose(), width, height, width});
  }

  // Window thread: the newest frame (empty before the first).
  std::vector<uint32_t> Last(int& width, int& height) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool incoming = fresh_;
    width = incoming ? width_ : shownWidth_;
    height = incoming ? height_ : shownHeight_;
    return incoming ? pixels_ : shown_;
  }

  // Window thread: shows the newest frame if there is one not yet shown (or
  // the one on screen again, with `again`, after the window was exposed).
  void ShowOn(platform::Window& window, bool again = false) {
    bool taken = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (fresh_) {
        shown_.swap(pixels_);
        shownWidth_ = width_;
        shownHeight_ = height_;
        fresh_ = false;
        taken = true;
      }
    }
    if ((taken || again) && !shown_.empty()) window.Present({shown_.data(), shownWidth_, shownHeight_, shownWidth_});
  }

 private:
  void CopyIn(const platform::FrameImage& frame) {
    width_ = frame.width;
    height_ = frame.height;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.pitch, width_,
                  pixels_.begin() + static_cast<size_t>(y) * width_);
    fresh_ = true;
  }

  std::mutex mutex_;
  std::vector<uint32_t> pixels_;  // the frame waiting to be shown
  int width_ = 0, height_ = 0;
  bool fresh_ = false;
  // The window thread's own: the frame on screen.
  std::vector<uint32_t> shown_;
  int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace app
