#include "core/worker_thread.h"

#include <cstdlib>

#include "platform/log.h"

namespace core {
namespace {
std::atomic<uint32_t> nextThreadId{1};
constexpr int kReportPass = 200;
constexpr int kGiveUpPass = 10000;
}  // namespace

WorkerThread::WorkerThread(const char* name) : name_(name) {}

WorkerThread::~WorkerThread() {
  if (Running()) Exit();
}

int WorkerThread::Start(Procedure procedure) {
  if (Running()) return 0;
  // A thread object can be started again after it has ended: it gets a fresh
  // queue state and gate.
  queue_.Reset();
  ended_.store(false);
  suspended_.store(false);
  threadId_.store(nextThreadId.fetch_add(1));
  try {
    m_hThread = std::thread([this, procedure = std::move(procedure)] {
      result_.store(procedure(*this));
      ended_.store(true);
    });
  } catch (const std::system_error&) {
    threadId_.store(0);
    return 0;
  }
  running_.store(true);
  return 1;
}

int WorkerThread::Suspend() {
  if (Running()) suspended_.store(true);
  return 1;
}

int WorkerThread::Resume() {
  if (Running()) {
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
  if (!Running() || Ended()) return false;
  queue_.Post(message, wParam, lParam);
  return true;
}

void WorkerThread::Release() {
  if (m_hThread.joinable()) m_hThread.join();
  running_.store(false);
}

void WorkerThread::WaitEnd() {
  if (!Running()) return;
  platform::Clock& clock = clock_ ? *clock_ : platform::SystemClock();
  while (!Ended()) clock.SleepMs(1);
  Release();
}

void WorkerThread::Exit(const std::function<void()>& eachPass) {
  if (!Running()) return;
  Resume();
  platform::Trace("Exit A");
  queue_.Post(WM_QUIT);
  platform::Trace("Exit B");
  platform::Trace("Exit C");
  platform::Clock& clock = clock_ ? *clock_ : platform::SystemClock();
  for (int pass = 1; !Ended(); ++pass) {
    clock.SleepMs(1);
    if (eachPass) eachPass();
    queue_.Post(WM_QUIT);
    if (pass == kReportPass) platform::ReportAndTrace("%s: the thread has not ended yet, still waiting", name_);
    if (pass == kGiveUpPass) {
      platform::ReportAndTrace("%s: the thread does not end; the program stops here", name_);
      std::_Exit(0);
    }
  }
  platform::Trace("Exit D");
  Release();
  platform::Trace("Exit E");
}

}  // namespace core
