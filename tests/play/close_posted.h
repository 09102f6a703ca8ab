#pragma once
// Whether the program was asked to close: takes every message waiting for the
// main window and looks for WM_CLOSE among them.

#include "core/message_queue.h"
#include "core/messages.h"
#include "core/shell.h"

namespace play::test {

inline bool ClosePosted() {
  core::MessageQueue::Pending pending;
  while (core::MainWindowQueue().Take(pending)) {
    if (pending.record.message == core::WM_CLOSE) return true;
  }
  return false;
}

}  // namespace play::test
