#pragma once
// A worker thread of the player (the game loop, the pause and ranking loops,
// the stage loader). Each has its own message queue, to which WM_QUIT is posted
// to end it. Suspension is cooperative: the worker's loop passes
// SuspensionPoint() and parks there while it is suspended. A thread cannot be
// killed from outside here; Exit waits for it (see Exit).
//
// A thread object goes through three states: no thread, a running procedure,
// and a finished procedure whose thread is not yet released (joined). Any
// number of threads may wait for the release (WaitEnd, Exit); exactly one of
// them joins, the others wait until it has.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "core/message_queue.h"
#include "platform/clock.h"

namespace core {

class WorkerThread;

// The process's exit status when it stopped on a fault of a worker (a
// procedure that threw, a thread that would not end).
inline constexpr int kWorkerFaultExitCode = 3;

// What the process does about a faulty worker. The program installs them once
// before any worker starts; both run on the thread that meets the fault.
struct WorkerFaultHandlers {
  // A procedure ended by an exception (already written to the logs).
  std::function<void(WorkerThread&)> procedureFailed;
  // Exit gives up on a thread; the process ends right after this returns.
  std::function<void(WorkerThread&)> givingUp;
};
void SetWorkerFaultHandlers(WorkerFaultHandlers handlers);

class WorkerThread {
 public:
  using Procedure = std::function<int(WorkerThread&)>;

  explicit WorkerThread(const char* name = "worker");
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the thread at once. 0 when it could not be created (or this object
  // still holds a thread, finished or not), else 1.
  int Start(Procedure procedure);
  // 1 when no thread runs or the request was recorded.
  int Suspend();
  int Resume();
  // Blocks, polling every 1 ms, until the procedure has returned; then
  // releases the thread (or waits for whoever releases it).
  void WaitEnd();
  // Ends the thread from outside: resumes it, posts WM_QUIT and waits, posting
  // WM_QUIT again every 1 ms. `eachPass` runs on every pass, so the caller can
  // keep serving requests the worker may be blocked on. A worker that does not
  // end within 200 passes is reported; one still running after ten seconds
  // ends the process with kWorkerFaultExitCode (after the givingUp handler),
  // because nothing can stop it from outside.
  void Exit(const std::function<void()>& eachPass = {});

  // A thread was started and is not released yet; its procedure may already
  // have returned.
  bool HasThread() const { return hasThread_.load(); }
  // The procedure of the last start has returned (or failed). Stays true after
  // the release, until the next start.
  bool Ended() const { return ended_.load(); }
  // The procedure of the last start ended by an exception.
  bool ProcedureFailed() const { return failed_.load(); }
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
  int RunProcedure(const Procedure& procedure);
  void Release();
  platform::Clock& PollClock() const;

  const char* name_;
  // Guards m_hThread, hasThread_ changes and releasing_.
  std::mutex threadMutex_;
  std::condition_variable released_;
  bool releasing_ = false;
  std::thread m_hThread;
  std::atomic<bool> hasThread_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> failed_{false};
  std::atomic<uint32_t> threadId_{0};
  std::atomic<int> result_{0};
  std::atomic<bool> suspended_{false};
  std::mutex gateMutex_;
  std::condition_variable gate_;
  MessageQueue queue_;
  platform::Clock* clock_ = nullptr;
};

}  // namespace core
