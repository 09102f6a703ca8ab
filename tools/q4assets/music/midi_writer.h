#pragma once
// Writes Standard MIDI Files (format 1): one track of tempo and one track
// per part, each part on its own channel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

inline constexpr int kDivision = 480;  // ticks per quarter note

struct MidiNote {
  uint32_t tick = 0;
  uint32_t length = 0;
  int key = 60;  // 60 = middle C
  int velocity = 96;
};

struct MidiPart {
  std::string name;
  int channel = 0;  // 9 = drums
  int program = 0;  // General MIDI instrument, 0-based
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  std::vector<MidiNote> notes;

  // Adds the notes of `melody` from `tick` and returns the tick after them.
  // The text is a list of tokens: a note name with its octave ("C4" is
  // middle C, "F#5", "Bb3") or "-" for a rest, then "/" and the length as a
  // fraction of a whole note ("/4" a quarter, "/8." a dotted eighth); a
  // token without a length takes the previous token's.
  uint32_t Play(uint32_t tick, std::string_view melody, int velocity = 96, int transpose = 0);
};

struct TempoChange {
  uint32_t tick = 0;
  double beatsPerMinute = 120;
};

// The bytes of the file: track 0 holds the name and the tempo changes and
// ends at `length` (so that a looping song comes round on the beat).
std::string MidiFileBytes(std::string_view title, const std::vector<TempoChange>& tempos,
                          const std::vector<MidiPart>& parts, uint32_t length);

// Ticks of a number of bars of four quarter notes.
constexpr uint32_t Bars(double bars) { return static_cast<uint32_t>(bars * 4 * kDivision); }

}  // namespace assets
