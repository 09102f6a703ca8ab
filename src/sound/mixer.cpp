/*
 * Sums the music and all playing voices into a block of interleaved float samples. A voice is
 * known by its index in voices_, which AddVoice only appends to, so numbers stay valid. Each Mixer
 * method takes mutex_ before touching the shared state, so control calls and Mix can come from
 * different threads.
 */
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {
constexpr int kSilentVolume = -10000;
constexpr float kSampleScale = 1.0f / 32768.0f;
}  // namespace

float GainOfVolume(int hundredthsDb) {
  if (hundredthsDb <= kSilentVolume) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  // Amplitude is 10^(dB / 20), and hundredths make that 2000: -600 gives about 0.5. The lowest
  // step is true silence instead of a tiny gain.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

int Mixer::AddVoice(std::shared_ptr<const PcmClip> clip) {
  std::lock_guard lock(mutex_);
  voices_.push_back(Voice{std::move(clip)});
  return static_cast<int>(voices_.size()) - 1;
}

void Mixer::Restart(int voice) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.position = 0;
  v.playing = true;
}

void Mixer::Stop(int voice) {
  std::lock_guard lock(mutex_);
  voices_.at(static_cast<size_t>(voice)).playing = false;
}

void Mixer::SetGain(int voice, float gain) {
  std::lock_guard lock(mutex_);
  voices_.at(static_cast<size_t>(voice)).gain = gain;
}

bool Mixer::Playing(int voice) const {
  std::lock_guard lock(mutex_);
  return voices_.at(static_cast<size_t>(voice)).playing;
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void Mixer::SetMusicSource(MusicSource source) {
  std::lock_guard lock(mutex_);
  music_ = std::move(source);
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const size_t frameCount = static_cast<size_t>(frames);
  std::fill(out, out + frameCount * kMixChannels, 0.0f);
  std::lock_guard lock(mutex_);
  // Runs before the voices, which add to what the block holds. The lock is held meanwhile, so a
  // slow source delays the other methods.
  if (music_) music_(out, frames);
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    const size_t total = v.clip ? v.clip->FrameCount() : 0;
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 frames in total,
    // position 900 and 480 wanted, 100 are mixed and the voice then stops.
    const size_t count = std::min(frameCount, total - std::min(total, v.position));
    if (v.gain > 0.0f) {
      const int16_t* in = v.clip->samples.data() + v.position * kMixChannels;
      const float scale = v.gain * kSampleScale;
      for (size_t i = 0; i < count * kMixChannels; ++i) out[i] += static_cast<float>(in[i]) * scale;
    }
    // A silent voice advances as well, so it ends on time and is at the right place if its gain is
    // raised.
    v.position += count;
    if (v.position >= total) v.playing = false;
  }
  // Clamped once at the end, so loud parts that cancel out are not cut early: 0.8 + 0.7 - 0.6
  // stays 0.9.
  for (size_t i = 0; i < frameCount * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace sound
