#pragma once
// Messages of the main window and of the worker threads' queues. The numbers
// are those of the kit's player: the custom ones (1025-1030, 1124) are fixed.

#include <cstdint>

namespace core {

enum Message : uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_KEYDOWN = 0x0100,
  WM_SYSCOMMAND = 0x0112,  // with SC_MINIMIZE: minimise without activating
  WM_KEYUP = 0x0101,
  WM_APP = 0x8000,
  // The shell's own: a worker asks the window thread to show a message box;
  // lParam points to an app::MessageBoxRequest, valid until the request returns.
  MSG_MESSAGE_BOX = WM_APP + 1,

  MSG_NAME_ENTRY = 1025,
  MSG_OPEN_STAGE = 1026,
  MSG_OPEN_REPLAY = 1027,
  MSG_SAVE_REPLAY = 1028,
  MSG_PLAY_SE = 1029,
  MSG_MUSIC = 1030,
  MSG_RESET_DEVICE = 1124,
};

inline constexpr uintptr_t SC_MINIMIZE = 0xF020;

struct MessageRecord {
  uint32_t message = WM_NULL;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

}  // namespace core
