#pragma once
// One MIDI song being played: the sequencer over the converted song, driving
// the shared synthesiser. With a feeder, a thread of the stream renders the
// synthesiser's output ahead into a small buffer (kAheadFrames) that Render
// drains, so the audio callback never waits for the synthesiser; without one
// (tests, benchmarks, writing a song to a file) Render synthesises directly.
//
// Stop rewinds to the first event; Pause keeps the place. A looping song
// starts again from its first event after its end-of-track event; any other
// song stops there.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "music/midi_sequencer.h"
#include "music/midi_song.h"
#include "music/midi_synth.h"
#include "music/stereo_ring.h"

namespace music {

enum class Feeder { Thread, None };

class MidiStream {
 public:
  static constexpr int kBlockFrames = 1024;
  // How far the feeder renders ahead: enough for an audio callback that asks
  // for 4096 frames at once (93 ms).
  static constexpr int kAheadFrames = 4 * kBlockFrames;

  MidiStream(MidiSong song, std::shared_ptr<MidiSynth> synth, Feeder feeder);
  ~MidiStream();
  MidiStream(const MidiStream&) = delete;
  MidiStream& operator=(const MidiStream&) = delete;

  enum class State { Stopped, Playing, Paused };

  void Play(bool loop);
  void Stop();   // full stop: back to the first event
  void Pause();  // only while playing
  State state() const { return state_.load(); }

  // Adds `frames` frames of the song to `interleaved` (nothing unless playing).
  void Render(float* interleaved, int frames);

 private:
  void Synthesise(float* interleaved, int frames);  // with control_ held
  void FeedLoop();

  MidiSong song_;
  std::shared_ptr<MidiSynth> synth_;
  MidiSequencer sequencer_;
  bool loop_ = false;
  bool timePassedSinceStart_ = false;
  std::atomic<State> state_{State::Stopped};

  std::mutex control_;  // sequencer_, synth_, loop_
  std::mutex ringMutex_;
  StereoRing ring_{kAheadFrames};
  std::condition_variable wake_;
  bool quit_ = false;
  std::thread feeder_;
};

}  // namespace music
