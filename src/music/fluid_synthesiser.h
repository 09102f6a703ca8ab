#pragma once
// The General MIDI synthesiser behind the MIDI music: FluidSynth with a
// SoundFont. Without the SoundFont the synthesiser still takes every event
// and renders silence (a line in the report log says why).

#include <filesystem>
#include <memory>
#include <vector>

#include "music/midi_synth.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace music {

// Where Debian's General MIDI SoundFont is installed.
inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

class FluidSynthesiser : public MidiSynth {
 public:
  explicit FluidSynthesiser(const std::filesystem::path& soundFont = kGeneralMidiSoundFont,
                            int outputRate = kOutputRate);
  ~FluidSynthesiser() override;
  FluidSynthesiser(const FluidSynthesiser&) = delete;
  FluidSynthesiser& operator=(const FluidSynthesiser&) = delete;

  bool has_sound_font() const { return soundFontId_ >= 0; }

  void ChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
  void SystemExclusive(std::string_view bytes) override;
  void ReleaseAllNotes() override;
  void Reset() override;
  void Render(float* interleaved, int frames) override;

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int soundFontId_ = -1;
  std::vector<float> scratch_;
};

}  // namespace music
