#pragma once
// A thread's message queue. Post adds a message and returns; Send adds one and
// blocks the sender until the owning thread has handled it (the owner calls
// Take, handles the message, then Reply). This is how worker threads ask the
// window thread for dialogs, sound and music.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/messages.h"

namespace core {

class MessageQueue {
 public:
  // Called (outside the queue's lock) whenever a message arrives, so that an
  // owner waiting for platform events wakes up.
  void SetWakeCallback(std::function<void()> wake);

  void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  // Blocks until the owner has replied; returns its result. When the queue is
  // closed (its owner is gone) returns 0 at once.
  intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

  struct Pending {
    MessageRecord record;
    // Set for a sent message: the owner must call Reply with it.
    std::shared_ptr<struct SendSlot> slot;
  };
  // Takes the oldest message without waiting.
  bool Take(Pending& out);
  // Waits up to `timeoutMs` for a message.
  bool WaitTake(Pending& out, int timeoutMs);
  static void Reply(const Pending& pending, intptr_t result);

  // No more messages are accepted; senders waiting now are released with 0.
  void Close();
  // Empties the queue and accepts messages again (a thread started anew).
  void Reset();
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Pending> messages_;
  std::function<void()> wake_;
  bool closed_ = false;
};

struct SendSlot {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  intptr_t result = 0;
};

}  // namespace core
