/*
 * Produces sound without hardware: the caller pulls frames, which are rendered into a buffer and
 * passed to the sink when one is set.
 */
#include "platform/audio_device.h"

namespace platform {

namespace {
constexpr int kFramesPerSecond = 60;
}

void NullAudioDevice::Start(Render render) { render_ = std::move(render); }

void NullAudioDevice::Stop() { render_ = nullptr; }

void NullAudioDevice::SetSink(Sink sink) { sink_ = std::move(sink); }

void NullAudioDevice::Pull(int frames) {
  if (!render_ || frames <= 0) return;
  buffer_.resize(static_cast<size_t>(frames) * 2);
  render_(buffer_.data(), frames);
  if (sink_) sink_(buffer_.data(), frames);
}

void NullAudioDevice::PullFrameTime() {
  // The rest of the division is carried over, so no frames are lost over time; 44,100 Hz gives 735
  // a call, rest 0.
  remainder_ += kAudioRate;
  const int frames = remainder_ / kFramesPerSecond;
  remainder_ %= kFramesPerSecond;
  Pull(frames);
}

}  // namespace platform
