#pragma once
// Plays one Ogg Vorbis file at a time through libvorbisfile, converted to
// stereo at the output rate. Its operations are the ones the music player
// uses: open a file (true when it can be played), start, stop, release the
// open file, and the loop count (0: play once; kLoopForever: repeat without
// end; n: play n more times after the first).
//
// Render is called from the audio thread; the other operations from the
// window thread. A mutex keeps them apart; decoding happens in Render.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace music {

class OggPlayer {
 public:
  static constexpr int32_t kLoopForever = 2147483647;

  OggPlayer();
  ~OggPlayer();
  OggPlayer(const OggPlayer&) = delete;
  OggPlayer& operator=(const OggPlayer&) = delete;

  bool Open(const std::filesystem::path& path);
  void Start();
  void Stop();
  void Release();
  void SetLoopCount(int32_t count);
  bool playing() const;

  // Adds `frames` stereo frames at the output rate to `interleaved`.
  void Render(float* interleaved, int frames);

 private:
  struct Decoder;
  bool DecodeMore();  // with mutex_ held; false at the end of the last pass

  mutable std::mutex mutex_;
  std::unique_ptr<Decoder> decoder_;
  bool playing_ = false;
  int32_t loopsLeft_ = 0;
  int32_t loopCount_ = 0;
};

}  // namespace music
