/*
 * Merges the tracks of a MIDI file into one and writes them out as a new single-track file.
 * ConvertMidi checks the header, has a TrackParser append each track's events to one list, sorts
 * that list by absolute tick, adds a single end marker and passes it to EncodeSong. Events hold
 * offsets into the input rather than copies, so the input bytes must stay in place until the
 * encoding is done. LoadMidiSong wraps this with reading the file and logging what went wrong.
 */
#include "music/midi_song.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace music {
namespace {

constexpr uint32_t kMaxVarLength = 0x0FFFFFFF;  // four bytes of seven bits

// Does no bounds check; the caller makes sure that at + n lies within b.
uint32_t BigEndian(std::string_view b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// One event of a track: its absolute tick, its status and where its bytes
// after the status (and after a meta event's type) lie in the file.
struct TrackEvent {
  uint64_t tick;
  uint8_t status;
  uint8_t metaType;
  uint32_t dataAt;
  uint32_t dataLength;
};

class TrackParser {
 public:
  TrackParser(std::string_view file, size_t begin, size_t end) : file_(file), at_(begin), end_(end) {}

  // Parses events until the end marker (true) or until the bytes end or make
  // no sense (false). `endTick` is the time of the marker or of the last event.
  bool Parse(std::vector<TrackEvent>& events, uint64_t& endTick) {
    uint64_t tick = 0;
    // The last channel status, reused when an event starts with a data byte: after 90 3C 40, the
    // bytes 10 3E 40 are a delta of 16 and another 0x90 event. SysEx and meta events leave it as
    // it is.
    uint8_t running = 0;
    endTick = 0;
    while (at_ < end_) {
      uint32_t delta;
      if (!VarLength(delta)) return false;
      tick += delta;
      if (at_ >= end_) return false;
      uint8_t status = Byte(at_);
      if (status & 0x80) {
        ++at_;
      } else {
        if (running == 0) return false;  // a data byte with no status before it
        status = running;
      }
      TrackEvent event{tick, status, 0, 0, 0};
      if (status < 0xF0) {
        running = status;
        const uint32_t count = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
        if (!Data(count, event)) return false;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t length;
        if (!VarLength(length) || !Data(length, event)) return false;
      } else if (status == 0xFF) {
        if (at_ >= end_) return false;
        event.metaType = Byte(at_++);
        uint32_t length;
        if (!VarLength(length) || !Data(length, event)) return false;
        if (event.metaType == 0x2F) {
          // The marker itself is not stored, as one track's end must not end the merged song;
          // ConvertMidi adds one for all tracks.
          endTick = tick;
          return true;
        }
      } else {
        return false;  // system common and real-time messages have no place in a file
      }
      // A channel data byte with the top bit set counts as damage. The event is dropped and
      // endTick stays at the one before it.
      for (uint32_t i = 0; i < (status < 0xF0 ? event.dataLength : 0); ++i)
        if (Byte(event.dataAt + i) & 0x80) return false;
      events.push_back(event);
      endTick = tick;
    }
    return false;
  }

 private:
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(file_[at]); }

  bool VarLength(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_ >= end_) return false;
      const uint8_t b = Byte(at_++);
      value = (value << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }

  bool Data(uint32_t length, TrackEvent& event) {
    if (length > end_ - at_) return false;
    event.dataAt = static_cast<uint32_t>(at_);
    event.dataLength = length;
    at_ += length;
    return true;
  }

  std::string_view file_;
  size_t at_;
  size_t end_;
};

// Splits the value into groups of seven bits, lowest first, and writes them back to front with the
// top bit set on all but the last: 480 becomes 83 60. Zero still gives one byte, and a value too
// large for four groups is cut to kMaxVarLength.
void PutVarLength(std::string& out, uint64_t value) {
  uint32_t v = static_cast<uint32_t>(std::min<uint64_t>(value, kMaxVarLength));
  char groups[4];
  int n = 0;
  do {
    groups[n++] = static_cast<char>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(static_cast<char>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

void PutBigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Expects events in order of tick, since each delta is the unsigned difference from the event
// before. Every event gets its status written out, because MidiEventReader does not follow running
// status.
std::string EncodeSong(std::string_view file, const std::vector<TrackEvent>& events, uint16_t division) {
  std::string song = "MThd";
  PutBigEndian(song, 6, 4);
  PutBigEndian(song, 0, 2);
  PutBigEndian(song, 1, 2);
  PutBigEndian(song, division, 2);
  song += "MTrk";
  PutBigEndian(song, 0, 4);  // the length, written at the end
  uint64_t previous = 0;
  for (const TrackEvent& e : events) {
    PutVarLength(song, e.tick - previous);
    previous = e.tick;
    song.push_back(static_cast<char>(e.status));
    if (e.status == 0xFF) song.push_back(static_cast<char>(e.metaType));
    if (e.status >= 0xF0) PutVarLength(song, e.dataLength);
    song.append(file.substr(e.dataAt, e.dataLength));
  }
  const uint32_t length = static_cast<uint32_t>(song.size() - MidiSong::kFirstEvent);
  for (int i = 0; i < 4; ++i) song[18 + i] = static_cast<char>((length >> (8 * (3 - i))) & 0xFF);
  return song;
}

}  // namespace

MidiConversion ConvertMidi(std::string_view file) {
  MidiConversion result;
  if (file.size() > kMaxMidiFileSize) {
    result.refusal = MidiRefusal::Unreadable;
    return result;
  }
  // 22 bytes are the 14-byte header chunk and the 8-byte header of a first track, so the fixed
  // offsets read below are within the file.
  if (file.size() < 22 || file.substr(0, 4) != "MThd" || file.substr(14, 4) != "MTrk") {
    result.refusal = MidiRefusal::NoHeaderChunks;
    return result;
  }
  if (BigEndian(file, 4, 4) != 6) {
    result.refusal = MidiRefusal::BadHeaderSize;
    return result;
  }
  const uint32_t format = BigEndian(file, 8, 2);
  if (format == 2) {
    result.refusal = MidiRefusal::Format2;
    return result;
  }
  if (format > 2) {
    result.refusal = MidiRefusal::FormatAbove2;
    return result;
  }
  const uint32_t trackCount = BigEndian(file, 10, 2);
  const uint16_t division = static_cast<uint16_t>(BigEndian(file, 12, 2));
  // In the SMPTE form the low byte is the ticks per frame, so 0xE700 is refused as well as 0.
  if (division == 0 || (division & 0x8000 && (division & 0xFF) == 0)) {
    result.refusal = MidiRefusal::ZeroDivision;
    return result;
  }

  // Each track's events in file order, all tracks one after the other: a
  // stable sort by time then takes the lower track first on equal times.
  std::vector<TrackEvent> events;
  uint64_t lastEnd = 0;
  size_t at = 14;
  // The header's track count is only an upper limit: a file with fewer track chunks ends the loop
  // early and is not marked as damaged.
  for (uint32_t track = 0; track < trackCount && at + 8 <= file.size(); ++track) {
    // Chunks of other kinds are skipped, as the file format asks.
    while (at + 8 <= file.size() && file.substr(at, 4) != "MTrk")
      at += 8 + std::min<size_t>(BigEndian(file, at + 4, 4), file.size() - at - 8);
    if (at + 8 > file.size()) break;
    const size_t begin = at + 8;
    const size_t end = begin + std::min<size_t>(BigEndian(file, at + 4, 4), file.size() - begin);
    uint64_t endTick = 0;
    // The index counts only MTrk chunks, so skipped chunks do not shift the number that is
    // reported.
    if (!TrackParser(file, begin, end).Parse(events, endTick) && result.damagedTrack < 0)
      result.damagedTrack = static_cast<int>(track);
    lastEnd = std::max(lastEnd, endTick);
    at = end;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });
  // Appended after the sort so that it stays last: with tracks ending at ticks 960 and 1920 the
  // song ends at 1920, and any silence before that is kept.
  events.push_back(TrackEvent{lastEnd, 0xFF, 0x2F, 0, 0});
  result.song.division = division;
  result.song.bytes = EncodeSong(file, events, division);
  return result;
}

MidiSong LoadMidiSong(const std::filesystem::path& path, std::string_view name) {
  const std::string n(name);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::optional<std::string> bytes;
  // The size is checked first so that an oversized file is not loaded; it then gives the same
  // message as one that cannot be read.
  if (!error && size <= kMaxMidiFileSize) bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    platform::ReportAndTrace("%s", platform::FormatMessage(platform::Sjis("Midi %s Create ファイルが開けません").c_str(), n.c_str()).c_str());
    return {};
  }
  MidiConversion conversion = ConvertMidi(*bytes);
  const char* message = nullptr;
  switch (conversion.refusal) {
    case MidiRefusal::None: break;
    case MidiRefusal::Unreadable: message = "Midi %s Create ファイルが開けません"; break;
    case MidiRefusal::NoHeaderChunks: message = "Midi %s Init 標準MIDIでない(4)"; break;
    case MidiRefusal::BadHeaderSize: message = "Midi %s Init 標準MIDIでない(6)"; break;
    case MidiRefusal::Format2: message = "Midi %s Init 対応フォーマットが2でない"; break;
    case MidiRefusal::FormatAbove2: message = "Midi %s Init 対応フォーマットが0または1でない"; break;
    case MidiRefusal::ZeroDivision: message = "Midi %s Init 時間単位が0"; break;
  }
  if (message) {
    platform::ReportAndTrace("%s", platform::FormatMessage(platform::Sjis(message).c_str(), n.c_str()).c_str());
    return {};
  }
  if (conversion.damagedTrack >= 0)
    platform::ReportAndTrace("%s", platform::FormatMessage(platform::Sjis("Midi %s Init トラック%dが壊れています").c_str(),
                                                           n.c_str(), conversion.damagedTrack).c_str());
  return std::move(conversion.song);
}

}  // namespace music
