#include "platform/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> closeSignal{false};

void OnCloseSignal(int) { closeSignal.store(true); }

pid_t ReadPid(int fd) {
  char buffer[32] = {};
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return 0;
  return static_cast<pid_t>(std::atoi(buffer));
}

}  // namespace

std::filesystem::path InstanceLock::DefaultPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path dir = runtime && *runtime ? runtime : std::filesystem::temp_directory_path();
  return dir / ("q4play-" + std::to_string(::getuid()) + ".lock");
}

InstanceLock::Result InstanceLock::TryAcquire(const std::filesystem::path& path) {
  Release();
  path_ = path;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Result::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    holder_ = ReadPid(fd);
    ::close(fd);
    return Result::HeldByOther;
  }
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    ::close(fd);
    return Result::Failed;
  }
  fd_ = fd;
  holder_ = ::getpid();
  return Result::Acquired;
}

bool InstanceLock::ReplaceHolder(int timeoutMs) {
  if (holder_ > 0 && holder_ != ::getpid()) ::kill(holder_, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    if (TryAcquire(path_) == Result::Acquired) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::ftruncate(fd_, 0);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

void InstallCloseSignalHandler() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool CloseSignalReceived() { return closeSignal.exchange(false); }

}  // namespace platform
