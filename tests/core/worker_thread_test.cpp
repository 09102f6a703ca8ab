// Worker-thread lifetimes: several waiters on one thread, procedures that
// throw, and a thread that never ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/worker_thread.h"
#include "platform/log.h"

namespace {

using namespace core;
namespace fs = std::filesystem;

// The stage loader waits for its thread while the window's close sequence
// ends the same thread: both must come back, with the thread joined once.
TEST(WorkerThreadLifetime, TwoWaitersOnOneThreadBothReturnAfterItsRelease) {
  // One object is reused for all rounds, so each Start also shows that the previous thread was
  // fully released. The repetition gives the two waiters many chances to meet in different orders.
  WorkerThread worker("thLoader");
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // Holds the procedure back until both waiters have been created, so the thread cannot end
    // before they exist.
    std::atomic<bool> go{false};
    ASSERT_EQ(worker.Start([&](WorkerThread&) {
      while (!go.load()) std::this_thread::yield();
      return 5;
    }), 1);
    // Counts waiters that still see a thread after their own call has returned. It is atomic
    // because both may add to it at once.
    std::atomic<int> sawThreadAfterReturn{0};
    std::thread loader([&] {
      while (!worker.Ended()) std::this_thread::yield();
      worker.WaitEnd();
      if (worker.HasThread()) ++sawThreadAfterReturn;
    });
    std::thread closing([&] {
      worker.Exit();
      if (worker.HasThread()) ++sawThreadAfterReturn;
    });
    go = true;
    loader.join();
    closing.join();
    EXPECT_EQ(sawThreadAfterReturn.load(), 0);
    // The result must outlive the release of the thread, whichever waiter did the releasing.
    EXPECT_EQ(worker.Result(), 5);
  }
}

class WorkerFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from sharing, or deleting, each
    // other's log.
    dir = fs::temp_directory_path() / ("q4_worker_fault_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(platform::OpenReportLog((dir / "Report_Game.txt").string()));
  }
  void TearDown() override {
    // The handlers are process-wide and a test's handler refers to its local variables, so one
    // left installed could be called after those are gone.
    SetWorkerFaultHandlers({});
    fs::remove_all(dir);
  }
  std::string Report() {
    std::ifstream in(dir / "Report_Game.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(WorkerFaultTest, AnExceptionLeavingTheProcedureIsReportedAndHandedToTheProgram) {
  struct Case {
    const char* name;
    WorkerThread::Procedure procedure;
    // Searched for as a part of the log. The out-of-range case therefore stops at "vector",
    // leaving the rest of the library's wording open.
    const char* reported;
  };
  const Case cases[] = {
      {"allocation failure", [](WorkerThread&) -> int { throw std::bad_alloc(); },
       "thGame: the thread stopped on an error: std::bad_alloc"},
      {"range-tested access on an empty sequence",
       [](WorkerThread&) { return std::vector<int>{}.at(0); }, "thGame: the thread stopped on an error: vector"},
      {"not a standard exception", [](WorkerThread&) -> int { throw 7; },
       "thGame: the thread stopped on an error it cannot name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(platform::OpenReportLog((dir / "Report_Game.txt").string()));
    std::atomic<int> handed{0};
    // The first handler is given a worker whose procedure threw; the second, for a thread that is
    // given up on, stays empty here.
    SetWorkerFaultHandlers({[&](WorkerThread& failed) {
                              EXPECT_STREQ(failed.Name(), "thGame");
                              ++handed;
                            },
                            {}});
    WorkerThread worker("thGame");
    ASSERT_EQ(worker.Start(c.procedure), 1);
    worker.WaitEnd();
    EXPECT_TRUE(worker.Ended());
    EXPECT_TRUE(worker.ProcedureFailed());
    // Read right after WaitEnd, so the handler must have run by the time the wait returns.
    EXPECT_EQ(handed.load(), 1);
    EXPECT_NE(Report().find(c.reported), std::string::npos) << Report();
    // The object is usable again, and a clean run is not a failure.
    ASSERT_EQ(worker.Start([](WorkerThread&) { return 1; }), 1);
    worker.WaitEnd();
    EXPECT_FALSE(worker.ProcedureFailed());
    // Still 1: the clean second run must not call the handler.
    EXPECT_EQ(handed.load(), 1);
  }
}

TEST(WorkerThreadDeathTest, GivingUpOnAThreadTellsTheProgramAndEndsWithTheFaultStatus) {
  // This style starts the test program afresh for the child process instead of only forking, which
  // matters because the statement starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetWorkerFaultHandlers({{}, [](WorkerThread& stuck) {
                                  // Written to stderr because EXPECT_EXIT matches its pattern
                                  // against the child's stderr, together with the exit status.
                                  std::fprintf(stderr, "last word about %s\n", stuck.Name());
                                }});
        platform::ManualClock clock;  // the ten seconds pass at once
        WorkerThread worker("thRanking");
        worker.SetClock(&clock);
        worker.Start([](WorkerThread&) {
          while (true) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // never looks at its queue
          // Not reached, but it gives the lambda the int return type a procedure needs.
          return 0;
        });
        worker.Exit();
      },
      ::testing::ExitedWithCode(kWorkerFaultExitCode), "last word about thRanking");
}

}  // namespace
