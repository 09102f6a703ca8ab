/*
 * Turns note text and lists of notes into the bytes of a MIDI file. Play parses a melody into
 * timed notes on its part. MidiFileBytes then makes a conductor track with the title, metre and
 * tempos, and one track per part. Both kinds pass through TrackChunk, which sorts events by
 * absolute tick and only then converts ticks to delta times, so callers may add events in any
 * order.
 */
#include "q4assets/music/midi_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace assets {
namespace {

// One event of a track: the tick, an order among events at the same tick
// (notes end before others start) and the bytes after the delta time.
using TrackEvent = std::tuple<uint32_t, int, std::string>;

// Splits the value into groups of seven bits, highest first, with the top bit set on every byte
// but the last. 480 becomes 0x83 0x60, and zero still gives one byte.
std::string VarLength(uint32_t value) {
  std::string out(1, static_cast<char>(value & 0x7F));
  while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return out;
}

// Emits the lowest `bytes` bytes, most significant first; higher bits are dropped.
std::string BigEndian(uint32_t value, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return s;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string Meta(int type, std::string_view data) {
  return Bytes({0xFF, type}) + VarLength(static_cast<uint32_t>(data.size())) + std::string(data);
}

std::string TrackChunk(std::vector<TrackEvent> events, uint32_t endTick = 0) {
  // The sort is stable, so events equal in tick and order keep the sequence in which they were
  // added, such as the name before the controllers.
  std::stable_sort(events.begin(), events.end(), [](const TrackEvent& a, const TrackEvent& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  std::string body;
  uint32_t previous = 0;
  for (const auto& [tick, order, bytes] : events) {
    body += VarLength(tick - previous) + bytes;
    previous = tick;
  }
  // The end marker waits until endTick, or follows the last event at once when that lies later;
  // without the max the unsigned subtraction would wrap.
  body += VarLength(std::max(endTick, previous) - previous) + Meta(0x2F, "");
  return "MTrk" + BigEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

// Semitones above C plus 12 for each octave, with octave -1 starting at 0. C4 gives 12 * 5 + 0 =
// 60, and Bb3 gives 12 * 4 + 11 - 1 = 58.
int NoteNumber(std::string_view name) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(name[0]));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad note " + std::string(name));
  int key = kSteps[letter - 'A'];
  size_t at = 1;
  for (; at < name.size() && (name[at] == '#' || name[at] == 'b'); ++at) key += name[at] == '#' ? 1 : -1;
  const int octave = std::atoi(std::string(name.substr(at)).c_str());
  return 12 * (octave + 1) + key;
}

}  // namespace

uint32_t MidiPart::Play(uint32_t tick, std::string_view melody, int velocity, int transpose) {
  // Declared outside the loop because a token without a fraction reuses the last length, even one
  // set by a rest; the first defaults to a quarter.
  uint32_t length = kDivision;
  size_t at = 0;
  while (at < melody.size()) {
    while (at < melody.size() && melody[at] == ' ') ++at;
    if (at >= melody.size()) break;
    size_t end = melody.find(' ', at);
    if (end == std::string_view::npos) end = melody.size();
    std::string_view token = melody.substr(at, end - at);
    at = end;
    const size_t slash = token.find('/');
    if (slash != std::string_view::npos) {
      std::string_view fraction = token.substr(slash + 1);
      const bool dotted = !fraction.empty() && fraction.back() == '.';
      if (dotted) fraction.remove_suffix(1);
      // "/8." gives 1920 / 8 = 240 ticks, and the dot adds half again for 360.
      length = 4 * kDivision / std::atoi(std::string(fraction).c_str());
      if (dotted) length += length / 2;
      token = token.substr(0, slash);
    }
    if (token != "-") notes.push_back({tick, length, NoteNumber(token) + transpose, velocity});
    tick += length;
  }
  // The returned tick lets one phrase be chained straight after another, trailing rests included.
  return tick;
}

std::string MidiFileBytes(std::string_view title, const std::vector<TempoChange>& tempos,
                          const std::vector<MidiPart>& parts, uint32_t length) {
  std::vector<std::string> chunks;
  std::vector<TrackEvent> conductor = {{0, 0, Meta(0x03, title)},
                                       {0, 0, Meta(0x58, Bytes({4, 2, 24, 8}))}};  // four quarter notes a bar
  for (const TempoChange& t : tempos) {
    // MIDI stores tempo as microseconds per quarter note in three bytes: 140 beats a minute
    // becomes 428571.
    const uint32_t micros = static_cast<uint32_t>(std::lround(60e6 / t.beatsPerMinute));
    conductor.push_back({t.tick, 0, Meta(0x51, BigEndian(micros, 3))});
  }
  chunks.push_back(TrackChunk(conductor, length));
  for (const MidiPart& part : parts) {
    const int c = part.channel;
    std::vector<TrackEvent> events = {{0, 0, Meta(0x03, part.name)},
                                      {0, 0, Bytes({0xB0 | c, 7, part.volume})},
                                      {0, 0, Bytes({0xB0 | c, 10, part.pan})},
                                      {0, 0, Bytes({0xB0 | c, 91, part.reverb})}};
    // Channel 9 is the General MIDI drum channel, where the key selects the instrument, so no
    // program is sent.
    if (c != 9) events.push_back({0, 0, Bytes({0xC0 | c, part.program})});
    for (const MidiNote& n : part.notes) {
      // Order 2 puts a start after any end (order 1) at the same tick. Otherwise a repeated key
      // would be cut off by the end of its predecessor.
      events.push_back({n.tick, 2, Bytes({0x90 | c, n.key, n.velocity})});
      events.push_back({n.tick + n.length, 1, Bytes({0x80 | c, n.key, 0})});
    }
    chunks.push_back(TrackChunk(std::move(events)));
  }
  // The header holds its length of 6, format 1, the track count including the conductor, and the
  // ticks per quarter note.
  std::string file = "MThd" + BigEndian(6, 4) + BigEndian(1, 2) + BigEndian(static_cast<uint32_t>(chunks.size()), 2) +
                     BigEndian(kDivision, 2);
  for (const std::string& chunk : chunks) file += chunk;
  return file;
}

}  // namespace assets
