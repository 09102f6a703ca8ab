/*
 * Decodes a converted song's track in place, one event at a time: bytes_ and each event's data are
 * views into the song's bytes, so the song must outlive both. A malformed event moves at_ to end_,
 * so Next keeps returning false until Rewind.
 */
#include "music/midi_event_reader.h"

#include <algorithm>

namespace music {

MidiEventReader::MidiEventReader(const MidiSong& song) : bytes_(song.bytes) {
  if (bytes_.size() < MidiSong::kFirstEvent) return;
  uint32_t length = 0;
  for (size_t i = 18; i < 22; ++i) length = (length << 8) | static_cast<uint8_t>(bytes_[i]);
  // A length field larger than the bytes present is cut to what is there.
  end_ = MidiSong::kFirstEvent + std::min<size_t>(length, bytes_.size() - MidiSong::kFirstEvent);
}

bool MidiEventReader::VarLength(uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4 && at_ < end_; ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes_[at_++]);
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

bool MidiEventReader::Next(MidiEvent& event) {
  event = MidiEvent{};
  if (!VarLength(event.delta) || at_ >= end_) {
    at_ = end_;
    return false;
  }
  event.status = static_cast<uint8_t>(bytes_[at_++]);
  uint32_t length = 0;
  if (event.status < 0xF0) {
    length = (event.status >= 0xC0 && event.status <= 0xDF) ? 1 : 2;
  } else {
    if (event.status == 0xFF) {
      // With the type byte missing no bytes are left, so this length fails the check below and
      // ends the song.
      if (at_ >= end_) length = 1u << 31;
      else event.metaType = static_cast<uint8_t>(bytes_[at_++]);
    }
    if (length == 0 && !VarLength(length)) length = 1u << 31;
  }
  if (event.status < 0x80 || length > end_ - at_) {  // not what the conversion writes
    at_ = end_;
    return false;
  }
  event.data = bytes_.substr(at_, length);
  at_ += length;
  return true;
}

}  // namespace music
