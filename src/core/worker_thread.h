#pragma once
// A worker thread of the player (the game loop, the pause and ranking loops,
// the stage loader). Each has its own message queue, to which WM_QUIT is posted
// to end it. Suspension is cooperative: the worker's loop passes
// SuspensionPoint() and parks there while it is suspended. A thread cannot be
// killed from outside here; Exit waits for it (see Exit).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "core/message_queue.h"
#include "platform/clock.h"

namespace core {

class WorkerThread {
 public:
  using Procedure = std::function<int(WorkerThread&)>;

  explicit WorkerThread(const char* name = "worker");
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the thread at once. 0 when it could not be created (or one already
  // runs), else 1.
  int Start(Procedure procedure);
  // 1 when no thread runs or the request was recorded.
  int Suspend();
  int Resume();
  // Blocks, polling every 1 ms, until the thread has ended; then releases it.
  void WaitEnd();
  // Ends the thread from outside: resumes it, posts WM_QUIT and waits, posting
  // WM_QUIT again every 1 ms. `eachPass` runs on every pass, so the caller can
  // keep serving requests the worker may be blocked on. A worker that does not
  // end within 200 passes is reported; one still running after ten seconds
  // ends the process, because nothing can stop it from outside.
  void Exit(const std::function<void()>& eachPass = {});

  // `m_hThread` non-null: a thread was started and not yet released.
  bool Running() const { return running_.load(); }
  bool Ended() const { return ended_.load(); }
  uint32_t threadId() const { return threadId_.load(); }
  const char* Name() const { return name_; }
  int Result() const { return result_.load(); }

  MessageQueue& Queue() { return queue_; }
  bool PostThreadMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

  // For the worker's own loop: parks here while suspended.
  void SuspensionPoint();
  bool SuspendRequested() const { return suspended_.load(); }

  // The clock the 1-ms polls sleep on (tests use a manual one).
  void SetClock(platform::Clock* clock) { clock_ = clock; }

 private:
  void Release();

  const char* name_;
  std::thread m_hThread;
  std::atomic<bool> running_{false};
  std::atomic<bool> ended_{false};
  std::atomic<uint32_t> threadId_{0};
  std::atomic<int> result_{0};
  std::atomic<bool> suspended_{false};
  std::mutex gateMutex_;
  std::condition_variable gate_;
  MessageQueue queue_;
  platform::Clock* clock_ = nullptr;
};

}  // namespace core
