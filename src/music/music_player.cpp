/*
 * Plays one music slot at a time, as an Ogg stream or as a MIDI song, and reports starts and stops
 * to eventSink_. SetSlotFile fills the slots; PlaySlot tries Ogg first and then MIDI, unless the
 * slot's kind rules one out, and stops the other engine. Render mixes what is there while holding
 * streamMutex_, so the stream pointers are replaced under that lock, while slow work such as
 * loading a song or joining a feeder is done outside it.
 */
#include "music/music_player.h"

#include "music/fluid_synthesiser.h"
#include "music/midi_song.h"
#include "platform/files.h"

namespace music {
namespace {

// The text after the last "." of the name's last component, "" when none.
std::string_view Extension(std::string_view path) {
  const size_t nameStart = platform::StoredFileNameStart(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return path.substr(dot + 1);
}

// Setting bit 0x20 folds case, so MID and Mid match too. No dot is asked for.
bool EndsWithMid(std::string_view path) {
  if (path.size() < 3) return false;
  std::string_view tail = path.substr(path.size() - 3);
  for (size_t i = 0; i < 3; ++i)
    if ((tail[i] | 0x20) != "mid"[i]) return false;
  return true;
}

}  // namespace

MusicPlayer::MusicPlayer(MusicPlayerOptions options) : options_(std::move(options)) {
  if (!options_.resolve) options_.resolve = [](std::string_view name) { return platform::GamePathOrEmpty(name); };
  if (!options_.makeSynth) options_.makeSynth = [] { return std::make_shared<FluidSynthesiser>(); };
}

MusicPlayer::~MusicPlayer() {
  eventSink_ = nullptr;  // whoever listened may be gone already
  Close();
}

bool MusicPlayer::Init() {
  active_ = true;
  {
    std::lock_guard lock(streamMutex_);
    ogg_ = std::make_unique<OggPlayer>();
  }
  oggChannelPlaying_ = false;
  oggNames_ = {};
  midiNames_ = {};
  kinds_ = {};
  oggNames_[0] = "bgm\\Title.ogg";
  midiNames_[0] = "bgm\\Title.mid";
  currentSlot_ = -1;
  engine_ = Engine::None;
  return true;
}

// Returns true only for the two extensions in all lower or all upper case. Other names, those in
// .Mid among them, are stored for both engines although the result is false, and a name without an
// extension empties the slot.
bool MusicPlayer::SetSlotFile(int slot, std::string_view path) {
  if (slot < 0 || slot >= kSlotCount) return false;
  const std::string_view extension = Extension(path);
  if (extension == "mid" || extension == "MID") {
    // Song.MID is stored as Song.mid.
    midiNames_[slot] = std::string(path.substr(0, path.size() - 3)) + "mid";
    kinds_[slot] = SlotKind::Midi;
    return true;
  }
  if (extension == "ogg" || extension == "OGG") {
    oggNames_[slot] = std::string(path);
    kinds_[slot] = SlotKind::Ogg;
    return true;
  }
  kinds_[slot] = SlotKind::Either;
  if (extension.empty()) {
    oggNames_[slot].clear();
    midiNames_[slot].clear();
  } else {
    oggNames_[slot] = midiNames_[slot] = std::string(path);
  }
  return false;
}

// True can also mean that nothing was started: the player is inactive, or the slot is already
// current and force is not set. StopAll leaves currentSlot_ alone, so playing the same slot
// afterwards needs force.
bool MusicPlayer::PlaySlot(int slot, bool loop, MidiStop midiStop, bool force) {
  if (!active_ || (slot == currentSlot_ && !force)) return true;
  if (slot < 0 || slot >= kSlotCount) return false;
  NoteStopped();
  currentSlot_ = slot;
  const SlotKind kind = kinds_[slot];
  if (kind != SlotKind::Midi && OggPlay(oggNames_[slot], loop)) {
    engine_ = Engine::Ogg;
    MidiStopStream(midiStop);
    NoteStarted(slot, oggNames_[slot]);
    return true;
  }
  if (kind != SlotKind::Ogg && MidiPlay(midiNames_[slot], loop)) {
    engine_ = Engine::Midi;
    OggStop();
    NoteStarted(slot, midiNames_[slot]);
    return true;
  }
  engine_ = Engine::None;
  // Forgets the slot, so that asking for it again tries once more instead of returning early.
  currentSlot_ = -1;
  MidiStopStream(MidiStop::Full);
  OggStop();
  return false;
}

void MusicPlayer::StopAll() {
  if (!active_) return;
  MidiStopStream(MidiStop::Full);
  OggStop();
  NoteStopped();
}

void MusicPlayer::Close() {
  if (!active_) return;
  NoteStopped();
  {
    std::lock_guard lock(streamMutex_);
    if (ogg_) ogg_->Stop();
  }
  DeleteMidiStream();
  std::unique_ptr<OggPlayer> ogg;
  {
    std::lock_guard lock(streamMutex_);
    ogg = std::move(ogg_);
  }
  synth_.reset();
  currentSlot_ = -1;
  engine_ = Engine::None;
  active_ = false;
}

// An empty name returns before the old music is stopped, whereas a failed open has already stopped
// it; PlaySlot stops both engines when neither starts.
bool MusicPlayer::OggPlay(const std::string& name, bool loop) {
  if (name.empty() || !ogg_) return false;
  ogg_->Stop();
  ogg_->Release();
  if (!ogg_->Open(options_.resolve(name))) {
    oggChannelPlaying_ = false;
    return false;
  }
  ogg_->SetLoopCount(loop ? OggPlayer::kLoopForever : 0);
  ogg_->Start();
  oggChannelPlaying_ = true;
  return true;
}

void MusicPlayer::OggStop() {
  if (!ogg_ || !oggChannelPlaying_) return;
  ogg_->Stop();
  oggChannelPlaying_ = false;
}

// The old stream goes first because its destructor resets the shared synthesiser, which would cut
// off a new song already playing. The synthesiser is made for the first song that loads and kept
// until Close.
bool MusicPlayer::MidiPlay(const std::string& name, bool loop) {
  DeleteMidiStream();
  if (!EndsWithMid(name)) return false;
  MidiSong song = LoadMidiSong(options_.resolve(name), name);
  if (song.empty()) return false;
  if (!synth_) synth_ = options_.makeSynth();
  auto stream = std::make_unique<MidiStream>(std::move(song), synth_, options_.feeder);
  stream->Play(loop);
  std::lock_guard lock(streamMutex_);
  midi_ = std::move(stream);
  return true;
}

void MusicPlayer::MidiStopStream(MidiStop mode) {
  std::lock_guard lock(streamMutex_);
  if (!midi_) return;
  if (mode == MidiStop::Full) midi_->Stop();
  else midi_->Pause();
}

void MusicPlayer::DeleteMidiStream() {
  std::unique_ptr<MidiStream> old;
  {
    std::lock_guard lock(streamMutex_);
    old = std::move(midi_);
  }
  // Once paused, the feeder starts no further block before it is joined.
  if (old) old->Pause();
  // Destroyed outside the lock: it waits for its feeder to end.
}

void MusicPlayer::Render(float* interleaved, int frames) {
  std::lock_guard lock(streamMutex_);
  if (ogg_) ogg_->Render(interleaved, frames);
  if (midi_) midi_->Render(interleaved, frames);
}

// Reports the end of a started piece once: the flag is cleared here, so Close after StopAll sends
// no second event. The event still carries the slot and name that were playing.
void MusicPlayer::NoteStopped() {
  if (!playing_.started) return;
  playing_.started = false;
  if (eventSink_) eventSink_(playing_);
}

void MusicPlayer::NoteStarted(int slot, const std::string& name) {
  playing_ = MusicEvent{true, slot, name};
  if (eventSink_) eventSink_(playing_);
}

}  // namespace music
