#pragma once
// A fixed ring of stereo frames between one producer and one consumer; the
// owner guards it with a mutex.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace music {

class StereoRing {
 public:
  explicit StereoRing(size_t capacityFrames) : samples_(capacityFrames * 2) {}

  size_t capacity() const { return samples_.size() / 2; }
  size_t size() const { return size_; }
  size_t space() const { return capacity() - size_; }
  void Clear() { head_ = size_ = 0; }

  // Appends up to `frames` frames; returns how many fitted.
  size_t Write(const float* interleaved, size_t frames) {
    frames = std::min(frames, space());
    for (size_t i = 0; i < frames; ++i) {
      const size_t slot = (head_ + size_ + i) % capacity();
      samples_[slot * 2] = interleaved[i * 2];
      samples_[slot * 2 + 1] = interleaved[i * 2 + 1];
    }
    size_ += frames;
    return frames;
  }

  // Adds up to `frames` of the oldest frames to `interleaved` and drops
  // them; returns how many there were.
  size_t ReadAdd(float* interleaved, size_t frames) {
    frames = std::min(frames, size_);
    for (size_t i = 0; i < frames; ++i) {
      const size_t slot = (head_ + i) % capacity();
      interleaved[i * 2] += samples_[slot * 2];
      interleaved[i * 2 + 1] += samples_[slot * 2 + 1];
    }
    head_ = (head_ + frames) % capacity();
    size_ -= frames;
    return frames;
  }

 private:
  std::vector<float> samples_;
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace music
