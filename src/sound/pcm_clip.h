#pragma once
// A sound held in the mixer's format: 44,100 frames a second, two channels,
// signed 16-bit samples interleaved left/right. Effects are converted to it
// once, when they are loaded.

#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

struct PcmClip {
  std::vector<int16_t> samples;  // left, right, left, right, ...

  size_t FrameCount() const { return samples.size() / kMixChannels; }
};

}  // namespace sound
