/*
 * Draws plain colour fills into a picture in memory. Present offers that picture to the mailbox,
 * which ignores it while an earlier frame still waits to be shown, then wakes the window thread.
 */
#include "app/basic_display.h"

#include <algorithm>

namespace app {

BasicDisplay::BasicDisplay(FrameMailbox& mailbox, std::function<void()> wakeWindow, bool direct3D, bool windowed)
    : mailbox_(mailbox),
      wakeWindow_(std::move(wakeWindow)),
      direct3D_(direct3D),
      windowed_(windowed),
      pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {}

void BasicDisplay::Fill(uint32_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void BasicDisplay::FillRect(int x, int y, int w, int h, uint32_t colour) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, kWidth), y1 = std::min(y + h, kHeight);
  // A rectangle wholly to the left gives x1 below x0 (x = -50, w = 20: 0 and -30); the max makes
  // that an empty range instead of a reversed one.
  for (int row = y0; row < y1; ++row)
    std::fill(pixels_.begin() + row * kWidth + x0, pixels_.begin() + row * kWidth + std::max(x0, x1), colour);
}

void BasicDisplay::DrawFrameCounter(int, const std::string&) {
  // Text needs the fonts, which this display does not have.
}

bool BasicDisplay::Present(PresentKind) {
  mailbox_.Put({pixels_.data(), kWidth, kHeight, kWidth});
  ++presents_;
  if (wakeWindow_) wakeWindow_();
  return true;
}

}  // namespace app
