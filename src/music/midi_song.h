#pragma once
// A Standard MIDI File converted for playback: the tracks of a format-0 or
// format-1 file merged by time into one track, kept in memory as a format-0
// file ("MThd", length 6, format 0, one track, the file's division, then one
// "MTrk" chunk). Playback reads the events from kFirstEvent to the end.
//
// The conversion is bounded: it reads only the bytes it is given, allocates
// at most a small multiple of their size, and a damaged track ends where the
// damage begins (the events before it are kept).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace music {

struct MidiSong {
  static constexpr size_t kFirstEvent = 22;  // after the "MTrk" header

  uint16_t division = 0;  // ticks per quarter note, or SMPTE when the top bit is set
  std::string bytes;      // the format-0 file; empty when the song cannot play

  bool empty() const { return bytes.empty(); }
};

enum class MidiRefusal : uint8_t {
  None,
  Unreadable,     // the file cannot be read (or is larger than kMaxMidiFileSize)
  NoHeaderChunks, // no "MThd" at 0 or no "MTrk" at 14
  BadHeaderSize,  // the header chunk's length is not 6
  Format2,
  FormatAbove2,
  ZeroDivision,   // no time can pass in the song
};

inline constexpr size_t kMaxMidiFileSize = 16u << 20;

struct MidiConversion {
  MidiSong song;
  MidiRefusal refusal = MidiRefusal::None;
  int damagedTrack = -1;  // the first track cut short by damage, -1 for none
};

// Converts the bytes of a Standard MIDI File.
MidiConversion ConvertMidi(std::string_view file);

// Reads and converts the file at `path`, writing the reason of a refusal to
// the report and trace logs with `name` (the stored file name); an empty
// song when it cannot play.
MidiSong LoadMidiSong(const std::filesystem::path& path, std::string_view name);

}  // namespace music
