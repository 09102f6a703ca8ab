#pragma once
// The pieces of the default game's music as notes: each theme is a list of
// parts and its tempo changes, written as MIDI files and, for the stage, also
// played by the sound-effect synthesiser into an Ogg Vorbis file.

#include <vector>

#include "q4assets/music/midi_writer.h"
#include "q4assets/sounds/synth.h"

namespace assets {

struct Theme {
  const char* title;
  std::vector<TempoChange> tempos;
  std::vector<MidiPart> parts;
  uint32_t length;  // ticks
};

Theme TitleTheme();
Theme StageTheme();
Theme BossTheme();
Theme MapTheme();
Theme ClearTheme();

// The theme's notes as the sound-effect synthesiser plays them: the first
// part on a square wave, the second on a triangle, the drums on noise.
Sound ThemeAsSound(const Theme& theme);
// The seconds from the start to `tick` under the theme's tempo changes.
double SecondsAt(const Theme& theme, uint32_t tick);

}  // namespace assets
