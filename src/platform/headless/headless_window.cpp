/*
 * Keeps a window's state in memory, so a program can run without a display and its title, frames
 * and message boxes can be read back. Events queue up in PushEvent and leave through PollEvent in
 * the same order; WaitEvent sleeps until one is queued, Wake is called or the time runs out. The
 * state is guarded by mutex_, which is not recursive: a method must let go of it before calling
 * another that locks.
 */
#include <algorithm>
#include <condition_variable>
#include <chrono>
#include <iostream>

#include "platform/text.h"
#include "platform/window.h"

namespace platform {

struct HeadlessWindow::Waiter {
  std::condition_variable cv;
};

HeadlessWindow::HeadlessWindow(MessageBoxAnswer yesNoAnswer)
    : yesNoAnswer_(yesNoAnswer), waiter_(std::make_shared<Waiter>()) {}

bool HeadlessWindow::Create(const WindowOptions& options) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Kept because SetClientSize takes its limits from them; the first size is used as given,
  // without clamping.
  options_ = options;
  exists_ = true;
  placement_ = {options.x, options.y, options.clientWidth, options.clientHeight, false, false};
  return true;
}

void HeadlessWindow::Destroy() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the two flags change: queued events, the last frame and the recorded message boxes
  // outlive the window.
  exists_ = false;
  visible_ = false;
}

bool HeadlessWindow::Exists() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return exists_;
}

void HeadlessWindow::SetTitle(std::string_view titleCp932) {
  std::lock_guard<std::mutex> lock(mutex_);
  title_ = titleCp932;
}

void HeadlessWindow::CentreOnDesktop() {
  // A notional 1920×1080 desktop; odd remainders go to the right and bottom.
  std::lock_guard<std::mutex> lock(mutex_);
  // A width of 1281 leaves 639, so x is 319 and 320 remain on the right; a client wider than 1920
  // gets a negative x.
  placement_.x = (1920 - placement_.clientWidth) / 2;
  placement_.y = (1080 - placement_.clientHeight) / 2;
}

void HeadlessWindow::Show(bool maximised) {
  bool wasVisible;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wasVisible = visible_;
    visible_ = true;
    placement_.maximised = maximised;
  }
  // A shown window becomes the active application, as a desktop would make it.
  if (!wasVisible) PushEvent({WindowEvent::Type::Activated});
}

void HeadlessWindow::Minimise() {
  std::lock_guard<std::mutex> lock(mutex_);
  placement_.minimised = true;
}

void HeadlessWindow::SetResizable(bool) {}

void HeadlessWindow::MoveTo(int x, int y) {
  std::lock_guard<std::mutex> lock(mutex_);
  placement_.x = x;
  placement_.y = y;
}

void HeadlessWindow::SetClientSize(int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  // std::clamp needs each minimum to be no greater than its maximum.
  placement_.clientWidth = std::clamp(width, options_.minClientWidth, options_.maxClientWidth);
  placement_.clientHeight = std::clamp(height, options_.minClientHeight, options_.maxClientHeight);
}

WindowPlacement HeadlessWindow::Placement() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return placement_;
}

bool HeadlessWindow::PollEvent(WindowEvent& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (events_.empty()) return false;
  event = events_.front();
  events_.erase(events_.begin());
  return true;
}

void HeadlessWindow::WaitEvent(int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before sleeping, so a Wake or event that came earlier returns at once.
  // Events stay queued for PollEvent.
  waiter_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return woken_ || !events_.empty(); });
  // Cleared however the wait ended, so several Wakes before one wait count as one.
  woken_ = false;
}

void HeadlessWindow::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
  }
  waiter_->cv.notify_all();
}

void HeadlessWindow::PushEvent(const WindowEvent& event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
  }
  waiter_->cv.notify_all();
}

void HeadlessWindow::Present(const FrameImage& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++presentCount_;
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  // Rows are packed without padding. With width 640 and pitch 672, row 2 is read from element 1344
  // and stored at 1280.
  lastFrame_.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.pitch, frame.width,
                lastFrame_.begin() + static_cast<size_t>(y) * frame.width);
}

MessageBoxAnswer HeadlessWindow::ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                                                MessageBoxButtons buttons) {
  // Nobody is asked: an Ok box yields Ok, any other the answer given at construction, so the call
  // never waits for a user.
  MessageBoxAnswer answer = buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : yesNoAnswer_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(std::string(captionCp932) + "|" + std::string(textCp932));
  }
  std::cerr << "[" << Cp932ToUtf8ForDisplay(captionCp932) << "] " << Cp932ToUtf8ForDisplay(textCp932);
  if (buttons == MessageBoxButtons::YesNo) std::cerr << (answer == MessageBoxAnswer::Yes ? " -> Yes" : " -> No");
  std::cerr << '\n';
  return answer;
}

std::string HeadlessWindow::Title() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return title_;
}

bool HeadlessWindow::Visible() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return visible_;
}

int HeadlessWindow::PresentCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return presentCount_;
}

std::vector<uint32_t> HeadlessWindow::LastFrame(int* width, int* height) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Either pointer may be null. Size and pixels are read under one lock, so they belong to the
  // same frame.
  if (width) *width = lastWidth_;
  if (height) *height = lastHeight_;
  return lastFrame_;
}

std::vector<std::string> HeadlessWindow::MessageBoxesShown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

}  // namespace platform
