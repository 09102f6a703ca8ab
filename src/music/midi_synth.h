#pragma once
// What plays the events of a song: the synthesiser the sequencer drives and
// the music pulls samples from.

#include <cstdint>
#include <string_view>

namespace music {

inline constexpr int kOutputRate = 44100;  // frames a second, stereo

class MidiSynth {
 public:
  virtual ~MidiSynth() = default;
  // A channel message: status 0x80–0xEF with its one or two data bytes.
  virtual void ChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  // A system exclusive message: the bytes after 0xF0, the closing 0xF7 included when present.
  virtual void SystemExclusive(std::string_view bytes) = 0;
  // Releases every note (they fade as they would when let go).
  virtual void ReleaseAllNotes() = 0;
  // Stops every note at once (an echo of the reverberation may fade) and
  // returns every channel to its initial state.
  virtual void Reset() = 0;
  // Adds `frames` stereo frames at kOutputRate to `interleaved`.
  virtual void Render(float* interleaved, int frames) = 0;
};

}  // namespace music
