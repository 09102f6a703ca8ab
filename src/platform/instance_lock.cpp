/*
 * Holds a non-blocking exclusive flock on a file that also stores the holder's process id as text.
 * When another copy has the lock, TryAcquire leaves that id in holder_, and ReplaceHolder uses it
 * with the remembered path_ to ask for a close and try again, so it has to follow a TryAcquire. On
 * the receiving side a signal handler raises closeSignal, which CloseSignalReceived reads and
 * clears.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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
  // An empty file, as Release leaves it, gives 0, the value for an unknown holder.
  if (n <= 0) return 0;
  return static_cast<pid_t>(std::atoi(buffer));
}

// The lock may sit in a folder every user can write to (the temporary folder):
// only a plain file of our own is taken, never a link someone placed there.
bool IsOurOwnPlainFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

bool IsThisProgram(pid_t pid) {
  struct stat theirs {}, ours {};
  std::string exe = "/proc/" + std::to_string(pid) + "/exe";
  // stat follows the /proc links, so this compares the executables by device and inode, not by
  // name.
  return pid > 0 && ::stat(exe.c_str(), &theirs) == 0 && ::stat("/proc/self/exe", &ours) == 0 &&
         theirs.st_dev == ours.st_dev && theirs.st_ino == ours.st_ino;
}

std::filesystem::path InstanceLock::DefaultPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path dir = runtime && *runtime ? runtime : std::filesystem::temp_directory_path();
  return dir / ("q4play-" + std::to_string(::getuid()) + ".lock");
}

InstanceLock::Result InstanceLock::TryAcquire(const std::filesystem::path& path) {
  Release();
  path_ = path;
  // Opened without O_TRUNC: until the lock is ours, the file still carries the other copy's id,
  // which is read below.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  if (!IsOurOwnPlainFile(fd)) {
    ::close(fd);
    return Result::Failed;
  }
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
  // The descriptor stays open from here on, because closing it would drop the lock.
  fd_ = fd;
  holder_ = ::getpid();
  return Result::Acquired;
}

bool InstanceLock::ReplaceHolder(int timeoutMs) {
  // The file names a process; only a copy of this program is asked to close.
  if (holder_ > 0 && holder_ != ::getpid()) {
    if (!IsThisProgram(holder_)) return false;
    ::kill(holder_, SIGTERM);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // Tried before the deadline is checked, so even a timeout of 0 gets one attempt.
    if (TryAcquire(path_) == Result::Acquired) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Empties the file while still holding the lock; once it is free, the next holder may already have
// written its own id. The file itself stays on disk.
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

// Reading and clearing in one step loses no signal that arrives in between; several signals before
// a poll count as one.
bool CloseSignalReceived() { return closeSignal.exchange(false); }

}  // namespace platform
