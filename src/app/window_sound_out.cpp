/*
 * Turns each sound request into a blocking message to the window thread.
 */
#include "app/window_sound_out.h"

#include "core/shell.h"

namespace app {

void WindowSoundOut::PlaySound(int number) {
  core::SendMainWindow(core::MSG_PLAY_SE, static_cast<uintptr_t>(static_cast<intptr_t>(number)));
}

void WindowSoundOut::PlayMusic(int slot, int index, bool loop) {
  // Stored before the send, because the handler reads it before the send returns.
  stageMusicLoops_ = loop;
  core::SendMainWindow(core::MSG_MUSIC, static_cast<uintptr_t>(slot), index);
}

}  // namespace app
