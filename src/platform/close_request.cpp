/*
 * Counts each close request, then runs the installed handler, if any, on the calling thread.
 */
#include "platform/close_request.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {
std::mutex handlerMutex;
CloseHandler closeHandler;
std::atomic<int> closeRequests{0};
}  // namespace

void SetCloseHandler(CloseHandler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex);
  closeHandler = std::move(handler);
}

void RequestClose() {
  closeRequests.fetch_add(1);
  // The handler is copied and called after the lock is released, so it can call SetCloseHandler
  // without deadlock.
  CloseHandler handler;
  {
    std::lock_guard<std::mutex> lock(handlerMutex);
    handler = closeHandler;
  }
  if (handler) handler();
}

int CloseRequestCount() { return closeRequests.load(); }
void ResetCloseRequestCount() { closeRequests.store(0); }

}  // namespace platform
