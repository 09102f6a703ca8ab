#pragma once
// Walks the events of a converted song (MidiSong) one at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "music/midi_song.h"

namespace music {

struct MidiEvent {
  uint32_t delta = 0;     // ticks since the previous event
  uint8_t status = 0;     // 0x80–0xEF channel message, 0xF0/0xF7 SysEx, 0xFF meta
  uint8_t metaType = 0;   // for meta events
  std::string_view data;  // the data bytes (without status, type or length)

  bool IsEndOfTrack() const { return status == 0xFF && metaType == 0x2F; }
  bool IsTempo() const { return status == 0xFF && metaType == 0x51 && data.size() == 3; }
  uint32_t Tempo() const {  // microseconds per quarter note
    return (uint32_t{uint8_t(data[0])} << 16) | (uint32_t{uint8_t(data[1])} << 8) | uint8_t(data[2]);
  }
};

class MidiEventReader {
 public:
  explicit MidiEventReader(const MidiSong& song);

  // The next event, or false at the end of the song.
  bool Next(MidiEvent& event);
  void Rewind() { at_ = MidiSong::kFirstEvent; }
  size_t position() const { return at_; }

 private:
  bool VarLength(uint32_t& value);

  std::string_view bytes_;
  size_t at_ = MidiSong::kFirstEvent;
  size_t end_ = MidiSong::kFirstEvent;
};

}  // namespace music
