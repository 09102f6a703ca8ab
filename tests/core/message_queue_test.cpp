/*
 * Checks message passing between real threads and the life of a worker that is steered through
 * such a queue. Send blocks its caller until the thread that took the record calls Reply or the
 * queue is closed, while Post leaves a record and returns. The worker loop used here ends when it
 * takes WM_QUIT from its own queue, which is how Exit stops it. Where two threads must reach a
 * known state first, the tests spin on a counter or queue size, or sleep briefly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/message_queue.h"
#include "core/worker_thread.h"

namespace {

using namespace core;

TEST(MessageQueue, SendBlocksUntilTheOwnerReplies) {
  MessageQueue queue;
  std::atomic<bool> returned{false};
  // A plain variable is enough: the sender writes it before it ends, and it is read only after the
  // join.
  intptr_t result = 0;
  std::thread sender([&] {
    result = queue.Send(MSG_PLAY_SE, 3);
    returned = true;
  });
  MessageQueue::Pending p;
  ASSERT_TRUE(queue.WaitTake(p, 5000));
  EXPECT_EQ(p.record.message, MSG_PLAY_SE);
  EXPECT_EQ(p.record.wParam, 3u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned);  // not before the reply
  // The reply has to come before the join, because the sender cannot finish without it.
  MessageQueue::Reply(p, 42);
  sender.join();
  EXPECT_EQ(result, 42);
}

TEST(MessageQueue, ClosingReleasesWaitingSendersAndRefusesNewOnes) {
  MessageQueue queue;
  std::thread sender([&] { EXPECT_EQ(queue.Send(MSG_MUSIC), 0); });
  while (queue.Size() == 0) std::this_thread::yield();
  // The request is already queued at this point, so Close meets a sender that is waiting, and its
  // Send must return 0.
  queue.Close();
  sender.join();
  EXPECT_EQ(queue.Send(MSG_MUSIC), 0);  // returns at once
  // A post to a closed queue is dropped. The size of 0 also shows that the released request did
  // not stay behind.
  queue.Post(WM_CLOSE);
  EXPECT_EQ(queue.Size(), 0u);
}

TEST(MessageQueue, PostKeepsOrderAndWakesTheOwner) {
  MessageQueue queue;
  // The count is read straight after the posts, so the callback must have run by the time Post
  // returns.
  int wakes = 0;
  queue.SetWakeCallback([&] { ++wakes; });
  queue.Post(WM_KEYDOWN, 27);
  queue.Post(WM_CLOSE);
  EXPECT_EQ(wakes, 2);
  MessageQueue::Pending p;
  ASSERT_TRUE(queue.Take(p));
  EXPECT_EQ(p.record.message, WM_KEYDOWN);
  ASSERT_TRUE(queue.Take(p));
  EXPECT_EQ(p.record.message, WM_CLOSE);
  EXPECT_FALSE(queue.Take(p));
}

// A worker loop as the game thread runs it: ends on WM_QUIT, parks while
// suspended.
int QuitLoop(WorkerThread& self, std::atomic<int>& turns) {
  while (true) {
    self.SuspensionPoint();
    MessageQueue::Pending p;
    // The 1 ms limit keeps the loop turning on an empty queue, so it soon gets back to the
    // suspension point. Messages other than WM_QUIT are taken and ignored, and the quitting turn
    // is not counted.
    if (self.Queue().WaitTake(p, 1) && p.record.message == WM_QUIT) return 1;
    ++turns;
  }
}

TEST(WorkerThread, ExitEndsAWorkerThroughItsQueue) {
  WorkerThread worker("test");
  std::atomic<int> turns{0};
  ASSERT_EQ(worker.Start([&](WorkerThread& self) { return QuitLoop(self, turns); }), 1);
  EXPECT_TRUE(worker.HasThread());
  EXPECT_EQ(worker.Start([](WorkerThread&) { return 0; }), 0);  // one at a time
  worker.Exit();
  EXPECT_FALSE(worker.HasThread());
  EXPECT_EQ(worker.Result(), 1);
  // A thread object can be started again after it has ended.
  ASSERT_EQ(worker.Start([](WorkerThread&) { return 7; }), 1);
  worker.WaitEnd();
  EXPECT_FALSE(worker.HasThread());
  EXPECT_EQ(worker.Result(), 7);
}

TEST(WorkerThread, SuspendedWorkerParksAndResumes) {
  WorkerThread worker("test");
  std::atomic<int> turns{0};
  worker.Start([&](WorkerThread& self) { return QuitLoop(self, turns); });
  while (turns < 3) std::this_thread::yield();
  EXPECT_EQ(worker.Suspend(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Sampled after a pause, so that a turn under way at Suspend has had time to end.
  int parked = turns;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_LE(turns - parked, 1);  // at most the turn in progress finishes
  EXPECT_EQ(worker.Resume(), 1);
  while (turns < parked + 3) std::this_thread::yield();
  worker.Exit();  // Exit resumes a suspended worker first
  EXPECT_FALSE(worker.HasThread());
}

TEST(WorkerThread, ExitKeepsServingTheCallerWhileTheWorkerFinishes) {
  // The worker is blocked sending a request to the thread that ends it; Exit's
  // per-pass service releases it.
  MessageQueue windowQueue;
  WorkerThread worker("test");
  worker.Start([&](WorkerThread&) {
    windowQueue.Send(MSG_MUSIC);
    return 2;
  });
  while (windowQueue.Size() == 0) std::this_thread::yield();
  int passes = 0;
  // Worker and caller would otherwise wait for each other: the worker for a reply, Exit for the
  // worker. The result of 2 shows that Send came back and the procedure ran to its end.
  worker.Exit([&] {
    ++passes;
    MessageQueue::Pending p;
    while (windowQueue.Take(p)) MessageQueue::Reply(p, 0);
  });
  EXPECT_GE(passes, 1);
  EXPECT_EQ(worker.Result(), 2);
}

TEST(WorkerThread, OperationsWithoutAThreadSucceedQuietly) {
  WorkerThread worker("idle");
  // With no thread, suspending and resuming report success (1), whereas posting a message reports
  // false because nothing can take it.
  EXPECT_EQ(worker.Suspend(), 1);
  EXPECT_EQ(worker.Resume(), 1);
  worker.WaitEnd();
  worker.Exit();
  EXPECT_FALSE(worker.PostThreadMessage(WM_QUIT));
}

}  // namespace
