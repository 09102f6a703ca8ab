#pragma once
// The mixer: PCM voices, each a clip with a play position and a gain, added
// together into interleaved stereo float frames at 44,100 Hz. It stands in for
// the sound card's secondary buffers: a voice is one buffer (an effect's copy),
// started from its beginning, stopped, or set to a volume.
//
// The window thread starts and stops voices while the audio device's thread
// (or a headless frame clock) pulls the mix; one mutex guards the voices and
// the music source.
//
//   sound::Mixer mixer;
//   int voice = mixer.AddVoice(clip);
//   mixer.Restart(voice);              // window thread
//   mixer.Mix(out, frames);            // audio thread

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/pcm_clip.h"

namespace sound {

// Volume in hundredths of a decibel (-10000 silent ... 0 full) as a linear
// gain.
float GainOfVolume(int hundredthsDb);

class Mixer {
 public:
  // Adds the music's samples (stereo, 44,100 Hz) to `out`, `frames` frames.
  using MusicSource = std::function<void(float* interleavedStereo, int frames)>;

  // A new stopped voice playing `clip` at full volume; returns its number.
  int AddVoice(std::shared_ptr<const PcmClip> clip);
  // Stops the voice, rewinds it and starts it again.
  void Restart(int voice);
  void Stop(int voice);
  void SetGain(int voice, float gain);
  bool Playing(int voice) const;
  int VoiceCount() const;

  // Called under the mixer's lock from the thread that pulls the mix.
  void SetMusicSource(MusicSource source);

  // Writes `frames` frames (2 floats each) of the mix to `out`: the music,
  // then every playing voice; samples are kept within -1…1.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const PcmClip> clip;
    size_t position = 0;  // next frame
    bool playing = false;
    float gain = 1.0f;
  };

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  MusicSource music_;
};

}  // namespace sound
