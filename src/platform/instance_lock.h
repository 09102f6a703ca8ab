#pragma once
// One running copy of the player at a time: a lock file (flock) that holds the
// running copy's process id. A second copy that is told to replace the first
// asks it to close in order (SIGTERM, which the first copy turns into its
// ordinary close) and waits for the lock to come free; it never kills it.

#include <sys/types.h>

#include <filesystem>

namespace platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() { Release(); }

  // The default place: the user's runtime folder (or the temporary folder).
  static std::filesystem::path DefaultPath();

  // Failed also when the path is a symbolic link or a file that is not this
  // user's own.
  enum class Result { Acquired, HeldByOther, Failed };
  Result TryAcquire(const std::filesystem::path& path);
  // The process id written by the copy that holds the lock (0 if unknown).
  pid_t HolderPid() const { return holder_; }
  // Asks the holder to close in order, then waits until the lock can be taken
  // or `timeoutMs` passes. True when this copy now holds the lock. A holder
  // that is not a copy of this program is never signalled: false at once.
  bool ReplaceHolder(int timeoutMs);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  pid_t holder_ = 0;
};

// The process `pid` runs this program's executable.
bool IsThisProgram(pid_t pid);

// Installs a SIGTERM/SIGINT handler that only raises a flag; the window thread
// polls it and closes the program in order.
void InstallCloseSignalHandler();
bool CloseSignalReceived();

}  // namespace platform
