/*
 * Passes messages from other threads to the queue's owner in arrival order. A sent message carries
 * a shared slot on which its sender sleeps until Reply fills it; a posted one has none. The
 * queue's mutex guards the messages, the closed flag and the callback, while each slot has its own
 * mutex for the result.
 */
#include "core/message_queue.h"

#include <chrono>

namespace core {

void MessageQueue::SetWakeCallback(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_ = std::move(wake);
}

void MessageQueue::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    messages_.push_back({{message, wParam, lParam}, nullptr});
    // Copied under the lock but called after it, so a callback that uses this queue cannot
    // deadlock.
    wake = wake_;
  }
  cv_.notify_one();
  if (wake) wake();
}

intptr_t MessageQueue::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto slot = std::make_shared<SendSlot>();
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return 0;
    messages_.push_back({{message, wParam, lParam}, slot});
    wake = wake_;
  }
  cv_.notify_one();
  if (wake) wake();
  std::unique_lock<std::mutex> lock(slot->mutex);
  // The done flag covers a reply that arrives before this wait begins.
  slot->cv.wait(lock, [&] { return slot->done; });
  return slot->result;
}

bool MessageQueue::Take(Pending& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (messages_.empty()) return false;
  out = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

bool MessageQueue::WaitTake(Pending& out, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !messages_.empty(); })) return false;
  out = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

void MessageQueue::Reply(const Pending& pending, intptr_t result) {
  if (!pending.slot) return;
  {
    std::lock_guard<std::mutex> lock(pending.slot->mutex);
    pending.slot->done = true;
    pending.slot->result = result;
  }
  pending.slot->cv.notify_all();
}

void MessageQueue::Close() {
  std::deque<Pending> left;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    // Only messages still queued are released here; one already taken still needs its owner's
    // Reply.
    left.swap(messages_);
  }
  for (auto& p : left) Reply(p, 0);
}

void MessageQueue::Reset() {
  Close();
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = false;
}

size_t MessageQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_.size();
}

}  // namespace core
