/*
 * Drives a sequencer and a synthesiser to produce a song's samples, either inside Render or ahead
 * of it on a feeder thread. Play, Stop and Pause change the state under control_, which the feeder
 * holds while it synthesises and gives up while it waits. Where both mutexes are needed, control_
 * is taken before ringMutex_; the opposite order could deadlock.
 */
#include "music/midi_stream.h"

#include <algorithm>
#include <chrono>

namespace music {

MidiStream::MidiStream(MidiSong song, std::shared_ptr<MidiSynth> synth, Feeder feeder)
    : song_(std::move(song)), synth_(std::move(synth)), sequencer_(song_, kOutputRate) {
  synth_->Reset();
  // Started last, since FeedLoop may use the sequencer and the synthesiser at once and both must
  // be ready.
  if (feeder == Feeder::Thread) feeder_ = std::thread([this] { FeedLoop(); });
}

MidiStream::~MidiStream() {
  {
    std::lock_guard lock(control_);
    quit_ = true;
  }
  wake_.notify_all();
  if (feeder_.joinable()) feeder_.join();
  synth_->Reset();
}

void MidiStream::Play(bool loop) {
  {
    std::lock_guard lock(control_);
    loop_ = loop;
    // A song already playing only takes the new loop setting.
    if (state_ == State::Playing) return;
    state_ = State::Playing;
  }
  wake_.notify_all();
}

void MidiStream::Stop() {
  std::lock_guard lock(control_);
  state_ = State::Stopped;
  sequencer_.Rewind();
  timePassedSinceStart_ = false;
  synth_->Reset();
  std::lock_guard ringLock(ringMutex_);
  // Drops what the feeder rendered ahead, which would otherwise be heard at the next Play.
  ring_.Clear();
}

void MidiStream::Pause() {
  std::lock_guard lock(control_);
  if (state_ == State::Playing) state_ = State::Paused;
}

void MidiStream::Synthesise(float* interleaved, int frames) {
  while (frames > 0 && state_ == State::Playing) {
    sequencer_.SendDueEvents(*synth_);
    if (sequencer_.finished()) {
      // A song in which no time passes would loop forever within one call.
      const bool restart = loop_ && timePassedSinceStart_;
      sequencer_.Rewind();
      timePassedSinceStart_ = false;
      synth_->ReleaseAllNotes();
      if (!restart) {
        state_ = State::Stopped;
        synth_->Render(interleaved, frames);  // the last notes fade out
        return;
      }
      continue;
    }
    // Renders no further than the next event, so that it takes effect on its own frame: with 1024
    // frames wanted and an event 300 away, 300 are rendered, the event is sent and 724 remain.
    const int n = static_cast<int>(std::min<uint64_t>(frames, sequencer_.FramesToNextEvent()));
    synth_->Render(interleaved, n);
    sequencer_.Advance(n);
    timePassedSinceStart_ = true;
    interleaved += 2 * n;
    frames -= n;
  }
}

void MidiStream::Render(float* interleaved, int frames) {
  if (state_ != State::Playing) return;
  if (!feeder_.joinable()) {
    std::lock_guard lock(control_);
    Synthesise(interleaved, frames);
    return;
  }
  {
    std::lock_guard lock(ringMutex_);
    ring_.ReadAdd(interleaved, frames);
  }
  wake_.notify_all();
}

void MidiStream::FeedLoop() {
  std::vector<float> block(static_cast<size_t>(kBlockFrames) * 2);
  std::unique_lock lock(control_);
  while (!quit_) {
    size_t space;
    {
      std::lock_guard ringLock(ringMutex_);
      space = ring_.space();
    }
    if (state_ != State::Playing || space < kBlockFrames) {
      // Render's wake-up does not take control_, so a short timeout covers
      // one that arrives between the test and the wait.
      wake_.wait_for(lock, std::chrono::milliseconds(5));
      continue;
    }
    // The synthesiser adds to the buffer, so the previous block has to be cleared first.
    std::fill(block.begin(), block.end(), 0.0f);
    Synthesise(block.data(), kBlockFrames);
    std::lock_guard ringLock(ringMutex_);
    ring_.Write(block.data(), kBlockFrames);
  }
}

}  // namespace music
