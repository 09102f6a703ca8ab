#pragma once
// The sound output: a device that asks for interleaved stereo float frames at
// 44,100 Hz whenever it needs more. Two back ends: SDL2 audio, whose own thread
// pulls the mix, and a null device for headless runs and tests, which plays
// nothing and is pulled by whoever drives it (the frame clock, a test).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kAudioRate = 44100;

class AudioDevice {
 public:
  // Fills `frames` stereo frames (2 floats each) of `out`.
  using Render = std::function<void(float* out, int frames)>;

  virtual ~AudioDevice() = default;
  // Starts asking `render` for samples (from any thread).
  virtual void Start(Render render) = 0;
  // Stops asking; once it returns `render` is no longer called.
  virtual void Stop() = 0;
};

// The default output device through SDL2; nullptr (and `error` set) when none
// can be opened.
std::unique_ptr<AudioDevice> OpenSdlAudio(std::string& error);

// A device without sound. Pull() renders frames on the calling thread and
// hands them to the sink, if any.
class NullAudioDevice : public AudioDevice {
 public:
  using Sink = std::function<void(const float* frames, int count)>;

  void Start(Render render) override;
  void Stop() override;
  void SetSink(Sink sink);
  void Pull(int frames);
  // One sixtieth of a second, the remainders carried so that 60 calls pull
  // exactly one second.
  void PullFrameTime();

 private:
  Render render_;
  Sink sink_;
  std::vector<float> buffer_;
  int remainder_ = 0;
};

}  // namespace platform
