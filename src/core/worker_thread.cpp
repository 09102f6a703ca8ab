#include "core/worker_thread.h"

#include <cstdlib>
#include <exception>

#include "platform/log.h"

namespace core {
namespace {
std::atomic<uint32_t> nextThreadId{1};
constexpr int kReportPass = 200;
constexpr int kGiveUpPass = 10000;

struct FaultHandlers {
  std::mutex mutex;
  WorkerFaultHandlers handlers;
};
FaultHandlers& Faults() {
  static FaultHandlers faults;
  return faults;
}
WorkerFaultHandlers CurrentFaultHandlers() {
  std::lock_guard<std::mutex> lock(Faults().mutex);
  return Faults().handlers;
}
}  // namespace

void SetWorkerFaultHandlers(WorkerFaultHandlers handlers) {
  std::lock_guard<std::mutex> lock(Faults().mutex);
  Faults().handlers = std::move(handlers);
}

WorkerThread::WorkerThread(const char* name) : name_(name) {}

WorkerThread::~WorkerThread() {
  if (HasThread()) Exit();
}

int WorkerThread::Start(Procedure procedure) {
  std::lock_guard<std::mutex> lock(threadMutex_);
  if (hasThread_.load()) return 0;
  // A thread object can be started again after it has been released: it gets
  // a fresh queue state and gate.
  queue_.Reset();
  ended_.store(false);
  failed_.store(false);
  suspended_.store(false);
  threadId_.store(nextThreadId.fetch_add(1));
  try {
    m_hThread = std::thread([this, procedure = std::move(procedure)] {
      result_.store(RunProcedure(procedure));
      ended_.store(true);
    });
  } catch (const std::system_error&) {
    threadId_.store(0);
    return 0;
  }
  hasThread_.store(true);
  return 1;
}

// Nothing may leave a worker's procedure: an escaping exception would end the
// whole process without a word. It is written to the logs, and the program
// decides how to close.
int WorkerThread::RunProcedure(const Procedure& procedure) {
  try {
    return procedure(*this);
  } catch (const std::exception& e) {
    platform::ReportAndTrace("%s: the thread stopped on an error: %s", name_, e.what());
  } catch (...) {
    platform::ReportAndTrace("%s: the thread stopped on an error it cannot name", name_);
  }
  failed_.store(true);
  if (auto handlers = CurrentFaultHandlers(); handlers.procedureFailed) handlers.procedureFailed(*this);
  return 0;
}

int WorkerThread::Suspend() {
  if (HasThread()) suspended_.store(true);
  return 1;
}

int WorkerThread::Resume() {
  if (HasThread()) {
    {
      std::lock_guard<std::mutex> lock(gateMutex_);
      suspended_.store(false);
    }
    gate_.notify_all();
  }
  return 1;
}

void WorkerThread::SuspensionPoint() {
  if (!suspended_.load()) return;
  std::unique_lock<std::mutex> lock(gateMutex_);
  gate_.wait(lock, [&] { return !suspended_.load(); });
}

bool WorkerThread::PostThreadMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!HasThread() || Ended()) return false;
  queue_.Post(message, wParam, lParam);
  return true;
}

platform::Clock& WorkerThread::PollClock() const { return clock_ ? *clock_ : platform::SystemClock(); }

// The stage loader and the window's close sequence may both wait for the same
// thread: the first to get here joins it, the others wait for that join.
void WorkerThread::Release() {
  std::unique_lock<std::mutex> lock(threadMutex_);
  if (!m_hThread.joinable()) {
    released_.wait(lock, [&] { return !releasing_; });
    return;
  }
  std::thread joining = std::move(m_hThread);
  releasing_ = true;
  lock.unlock();
  joining.join();
  lock.lock();
  releasing_ = false;
  hasThread_.store(false);
  released_.notify_all();
}

void WorkerThread::WaitEnd() {
  if (!HasThread()) return;
  platform::Clock& clock = PollClock();
  while (!Ended()) clock.SleepMs(1);
  Release();
}

void WorkerThread::Exit(const std::function<void()>& eachPass) {
  if (!HasThread()) return;
  Resume();
  platform::Trace("Exit A");
  queue_.Post(WM_QUIT);
  platform::Trace("Exit B");
  platform::Trace("Exit C");
  platform::Clock& clock = PollClock();
  for (int pass = 1; !Ended(); ++pass) {
    clock.SleepMs(1);
    if (eachPass) eachPass();
    queue_.Post(WM_QUIT);
    if (pass == kReportPass) platform::ReportAndTrace("%s: the thread has not ended yet, still waiting", name_);
    if (pass == kGiveUpPass) {
      platform::ReportAndTrace("%s: the thread does not end; the program stops here", name_);
      if (auto handlers = CurrentFaultHandlers(); handlers.givingUp) handlers.givingUp(*this);
      std::_Exit(kWorkerFaultExitCode);
    }
  }
  platform::Trace("Exit D");
  Release();
  platform::Trace("Exit E");
}

}  // namespace core
