#pragma once
// The stage's sound output in the running program: effects and music are
// started on the window thread, so a request is sent there (MSG_PLAY_SE,
// MSG_MUSIC) and the sender waits until it was served. Sending rather than
// posting keeps the sound log's frame numbers those of the frame that asked.

#include <atomic>

#include "play/world.h"

namespace app {

class WindowSoundOut : public play::SoundOut {
 public:
  void PlaySound(int number) override;
  void PlayMusic(int slot, int index, bool loop) override;
  // The loop flag of the last stage music asked for, read by the window
  // thread while it serves the request.
  bool stageMusicLoops() const { return stageMusicLoops_.load(); }

 private:
  std::atomic<bool> stageMusicLoops_{false};
};

}  // namespace app
