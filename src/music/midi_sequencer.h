#pragma once
// Plays a converted song in time: each event is sent to the synthesiser at
// the output frame its tick falls on, under the tempo in force (microseconds
// per quarter note, 500000 until the song sets one) and the song's division
// (ticks per quarter note, or SMPTE frames and ticks per frame).

#include <cstdint>
#include <limits>

#include "music/midi_event_reader.h"
#include "music/midi_song.h"
#include "music/midi_synth.h"

namespace music {

class MidiSequencer {
 public:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

  MidiSequencer(const MidiSong& song, int outputRate);

  // Sends every event due at the current frame. After the end-of-track
  // event the song is finished.
  void SendDueEvents(MidiSynth& synth);
  // Frames from the current one to the next event's (0 when one is due);
  // kNever when the song is finished.
  uint64_t FramesToNextEvent() const;
  void Advance(uint64_t frames);

  bool finished() const { return finished_; }
  uint64_t frame() const { return frame_; }  // frames since the first event
  // Back to the first event, at frame 0, with the initial tempo.
  void Rewind();

 private:
  void ReadNext();
  double FramesPerTick() const;

  MidiEventReader reader_;
  uint16_t division_;
  int outputRate_;
  uint32_t tempo_ = 500000;
  uint64_t frame_ = 0;
  double lastEventTime_ = 0;  // in frames, not rounded
  double nextEventTime_ = 0;
  MidiEvent next_;
  bool finished_ = false;
};

}  // namespace music
