// The single-instance lock in a folder others can write to: links and foreign
// files are not taken, and only a copy of this program is asked to close.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/instance_lock.h"

namespace {

namespace fs = std::filesystem;
using Result = platform::InstanceLock::Result;

class InstanceLockGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("q4_lock_" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(InstanceLockGuardTest, ALinkAtTheLockPathIsNotFollowed) {
  fs::path victim = dir / "precious.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, dir / "q4.lock");
  platform::InstanceLock lock;
  EXPECT_EQ(lock.TryAcquire(dir / "q4.lock"), Result::Failed);
  EXPECT_FALSE(lock.Held());
  lock.Release();
  EXPECT_EQ(Read(victim), "keep me");
}

TEST_F(InstanceLockGuardTest, AFileOfAnotherUserIsNotTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to give a file away to another user";
  fs::path path = dir / "q4.lock";
  std::ofstream(path) << "1\n";
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  platform::InstanceLock lock;
  EXPECT_EQ(lock.TryAcquire(path), Result::Failed);
  EXPECT_EQ(Read(path), "1\n");
}

// The lock is held, but the pid in it names another program: that process
// is left alone and the replacement gives up at once.
TEST_F(InstanceLockGuardTest, OnlyACopyOfThisProgramIsAskedToClose) {
  // The pipe closes when the child has become the other program.
  int execed[2];
  ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
  pid_t stranger = fork();
  if (stranger == 0) {
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(stranger, 0);
  close(execed[1]);
  char byte;
  ASSERT_EQ(read(execed[0], &byte, 1), 0);
  close(execed[0]);
  fs::path path = dir / "q4.lock";
  platform::InstanceLock holder, second;
  ASSERT_EQ(holder.TryAcquire(path), Result::Acquired);
  std::ofstream(path, std::ios::trunc) << stranger << "\n";
  ASSERT_EQ(second.TryAcquire(path), Result::HeldByOther);
  EXPECT_EQ(second.HolderPid(), stranger);
  EXPECT_FALSE(platform::IsThisProgram(stranger));
  EXPECT_TRUE(platform::IsThisProgram(getpid()));
  EXPECT_FALSE(second.ReplaceHolder(200));
  EXPECT_EQ(waitpid(stranger, nullptr, WNOHANG), 0) << "the other program was signalled";
  kill(stranger, SIGKILL);
  waitpid(stranger, nullptr, 0);
}

}  // namespace
