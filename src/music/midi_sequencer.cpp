/*
 * Turns ticks into output frames and hands each event to the synthesiser when its frame arrives.
 * One event is held in next_ with its due time; the caller alternates SendDueEvents, which handles
 * what is due and reads on, with Advance by no more than FramesToNextEvent. Times are kept as
 * fractions of a frame and rounded up only when compared, so rounding errors do not add up over a
 * song.
 */
#include "music/midi_sequencer.h"

#include <cmath>

namespace music {

MidiSequencer::MidiSequencer(const MidiSong& song, int outputRate)
    : reader_(song), division_(song.division), outputRate_(outputRate) {
  Rewind();
}

void MidiSequencer::Rewind() {
  reader_.Rewind();
  tempo_ = 500000;
  frame_ = 0;
  lastEventTime_ = 0;
  finished_ = false;
  ReadNext();
}

double MidiSequencer::FramesPerTick() const {
  if (division_ & 0x8000) {  // SMPTE: frames a second (a negative byte) and ticks per frame
    // 0xE728 gives 25 frames a second and 40 ticks a frame, so 44.1 output frames a tick at 44100.
    const int fps = -static_cast<int8_t>(division_ >> 8);
    const double framesPerSecond = fps == 29 ? 29.97 : fps;
    const int ticksPerFrame = division_ & 0xFF;
    if (framesPerSecond <= 0 || ticksPerFrame == 0) return 0;
    return outputRate_ / (framesPerSecond * ticksPerFrame);
  }
  if (division_ == 0) return 0;
  // With tempo 500000, rate 44100 and division 480 a tick is 45.9375 frames.
  return static_cast<double>(tempo_) * outputRate_ / (1e6 * division_);
}

void MidiSequencer::ReadNext() {
  if (!reader_.Next(next_)) {
    finished_ = true;
    return;
  }
  nextEventTime_ = lastEventTime_ + next_.delta * FramesPerTick();
}

uint64_t MidiSequencer::FramesToNextEvent() const {
  if (finished_) return kNever;
  const double due = std::ceil(nextEventTime_);
  if (due <= static_cast<double>(frame_)) return 0;
  const double frames = due - static_cast<double>(frame_);
  if (frames >= 9.0e18) return kNever;
  return frames < 1.0 ? 1 : static_cast<uint64_t>(frames);  // never 0 for an event not yet due
}

void MidiSequencer::Advance(uint64_t frames) { frame_ += frames; }

void MidiSequencer::SendDueEvents(MidiSynth& synth) {
  while (!finished_ && FramesToNextEvent() == 0) {
    const MidiEvent& e = next_;
    lastEventTime_ = nextEventTime_;
    if (e.IsEndOfTrack()) {
      finished_ = true;
      return;
    }
    if (e.status < 0xF0) {
      synth.ChannelMessage(e.status, static_cast<uint8_t>(e.data[0]),
                           e.data.size() > 1 ? static_cast<uint8_t>(e.data[1]) : 0);
    } else if (e.status == 0xF0) {
      synth.SystemExclusive(e.data);
    } else if (e.IsTempo()) {
      // Set before ReadNext, so the new tempo already times the delta that follows.
      tempo_ = e.Tempo();
    }
    ReadNext();
  }
}

}  // namespace music
