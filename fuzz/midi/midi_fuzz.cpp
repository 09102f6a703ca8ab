// The MIDI reader on arbitrary bytes: it must refuse or convert, never read
// outside the input, allocate beyond a small multiple of it, or hang; the
// converted song must play through to its end marker.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "music/midi_sequencer.h"
#include "music/midi_song.h"

namespace {

class NullSynth : public music::MidiSynth {
 public:
  void ChannelMessage(uint8_t status, uint8_t, uint8_t) override {
    if (status < 0x80 || status >= 0xF0) __builtin_trap();
  }
  void SystemExclusive(std::string_view) override {}
  void ReleaseAllNotes() override {}
  void Reset() override {}
  void Render(float*, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const music::MidiConversion result = music::ConvertMidi(file);
  if (result.refusal != music::MidiRefusal::None) {
    if (!result.song.empty()) __builtin_trap();
    return 0;
  }
  if (result.song.bytes.size() > 64 + 4 * size) __builtin_trap();

  // Every event is read back, and the last one is the end marker.
  music::MidiEventReader reader(result.song);
  music::MidiEvent event;
  size_t count = 0;
  bool endSeen = false;
  while (reader.Next(event)) {
    if (endSeen) __builtin_trap();
    endSeen = event.IsEndOfTrack();
    ++count;
  }
  if (!endSeen || count > size) __builtin_trap();

  // The sequencer reaches the end in one step per event.
  NullSynth synth;
  music::MidiSequencer sequencer(result.song, 44100);
  for (size_t steps = 0; !sequencer.finished(); ++steps) {
    if (steps > count + 1) __builtin_trap();
    sequencer.SendDueEvents(synth);
    const uint64_t frames = sequencer.FramesToNextEvent();
    if (frames != music::MidiSequencer::kNever) sequencer.Advance(frames);
  }
  return 0;
}
