/*
 * Plays MIDI messages through FluidSynth and mixes the sound into a caller's buffer. The
 * constructor makes the settings, then the synthesiser, then loads the SoundFont; a failure is
 * reported and leaves the object usable but silent. The other methods do nothing when no
 * synthesiser was made.
 */
#include "music/fluid_synthesiser.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>
#include <system_error>

#include "platform/log.h"

namespace music {
namespace {

// FluidSynth's own messages go to the trace log instead of standard error.
void TraceFluidMessage(int level, const char* message, void*) {
  // FluidSynth's levels fall as severity rises, so this passes panics, errors and warnings and
  // drops info and debug messages.
  if (level <= FLUID_WARN) platform::Trace("music: synthesiser: %s", message);
}

void RouteFluidMessages() {
  static std::once_flag once;
  // The log functions belong to the whole process, not to one synthesiser, so they are set once
  // however many are made.
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, TraceFluidMessage, nullptr);
  });
}

}  // namespace

FluidSynthesiser::FluidSynthesiser(const std::filesystem::path& soundFont, int outputRate) {
  RouteFluidMessages();
  settings_ = new_fluid_settings();
  if (!settings_) {
    platform::Report("music: the MIDI synthesiser cannot be made; MIDI music is silent");
    return;
  }
  // The settings have to be in place before new_fluid_synth, which reads them when it builds the
  // synthesiser.
  fluid_settings_setnum(settings_, "synth.sample-rate", outputRate);
  // Louder than FluidSynth's cautious default, still clear of clipping for a full band.
  fluid_settings_setnum(settings_, "synth.gain", 0.35);
  // Only the instruments a song selects are read from the SoundFont.
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    platform::Report("music: the MIDI synthesiser cannot be made; MIDI music is silent");
    return;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(soundFont, error)) {
    platform::Report("music: no SoundFont at %s (install fluid-soundfont-gm); MIDI music is silent",
                     soundFont.string().c_str());
    return;
  }
  // The final 1 makes the channels pick their presets again, now from the newly loaded font.
  soundFontId_ = fluid_synth_sfload(synth_, soundFont.string().c_str(), 1);
  if (soundFontId_ < 0)
    platform::Report("music: the SoundFont %s cannot be read; MIDI music is silent", soundFont.string().c_str());
}

FluidSynthesiser::~FluidSynthesiser() {
  // The synthesiser uses the settings, so it has to go first.
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void FluidSynthesiser::ChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) {
  if (!synth_) return;
  // The low four bits carry the channel and the high four the message kind: 0x93 is a note-on for
  // channel 3.
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90:
      // MIDI treats a note-on with velocity 0 as a note-off.
      if (data2 == 0) fluid_synth_noteoff(synth_, channel, data1);
      else fluid_synth_noteon(synth_, channel, data1, data2);
      break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
    // Two 7-bit halves form a 14-bit value, low half first: data1 0 and data2 64 give 8192, the
    // centre position.
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
    default: break;
  }
}

void FluidSynthesiser::SystemExclusive(std::string_view bytes) {
  if (!synth_) return;
  // FluidSynth expects the message without its framing bytes. Only the closing 0xF7 is removed
  // here, so the caller passes the bytes without the opening 0xF0.
  if (!bytes.empty() && static_cast<uint8_t>(bytes.back()) == 0xF7) bytes.remove_suffix(1);
  if (bytes.empty()) return;
  fluid_synth_sysex(synth_, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, nullptr, 0);
}

void FluidSynthesiser::ReleaseAllNotes() {
  // Channel -1 means all channels. Notes are released rather than cut, so their tails still sound
  // in later Render calls.
  if (synth_) fluid_synth_all_notes_off(synth_, -1);
}

void FluidSynthesiser::Reset() {
  if (synth_) fluid_synth_system_reset(synth_);
}

void FluidSynthesiser::Render(float* interleaved, int frames) {
  if (!synth_ || frames <= 0) return;
  scratch_.resize(static_cast<size_t>(frames) * 2);
  // Left goes to offsets 0, 2, 4 and right to 1, 3, 5 of the same buffer. FluidSynth overwrites
  // its target, hence the scratch buffer.
  fluid_synth_write_float(synth_, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
  // Adds to what is already there, so the caller must supply 2 × frames initialised samples.
  for (size_t i = 0; i < scratch_.size(); ++i) interleaved[i] += scratch_[i];
}

}  // namespace music
