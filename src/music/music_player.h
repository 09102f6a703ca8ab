#pragma once
// The music of the game: five slots (0 title, 1 world map and map menu,
// 2 challenge list, 3 option screen, 4 stage), each naming an Ogg Vorbis
// file, a MIDI file or both, of which one plays at a time on the one
// channel. Slot files are stored game paths ("bgm\Title.ogg").
//
// Everything but Render runs on the window thread; Render runs on the audio
// thread and adds the music to the mix.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "music/midi_stream.h"
#include "music/midi_synth.h"
#include "music/ogg_player.h"

namespace music {

// How a slot's file is played, chosen by the extension of its name.
enum class SlotKind : uint8_t { Either = 0, Ogg = 1, Midi = 2 };
enum class Engine : uint8_t { None = 0, Ogg = 1, Midi = 2 };
enum class MidiStop : uint8_t { Full, Pause };

// A start or a stop of music, for the sound log.
struct MusicEvent {
  bool started = false;
  int slot = -1;
  std::string name;  // the stored name of the file (CP932)
};

struct MusicPlayerOptions {
  // Turns a stored name into a path on disk (default: in the game folder).
  std::function<std::filesystem::path(std::string_view)> resolve;
  // Makes the MIDI synthesiser, once, at the first MIDI song (default: FluidSynth).
  std::function<std::shared_ptr<MidiSynth>()> makeSynth;
  Feeder feeder = Feeder::Thread;
};

class MusicPlayer {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int kStageSlot = 4;

  explicit MusicPlayer(MusicPlayerOptions options = {});
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Makes the player active with every slot empty but the title's
  // ("bgm\Title.ogg", then "bgm\Title.mid").
  bool Init();
  // Names the slot's file; false (and the slot emptied or left to try both
  // players with the name) when the extension is neither Ogg nor MIDI.
  bool SetSlotFile(int slot, std::string_view path);
  // Plays the slot; true at once when it is the slot playing and `force` is
  // off. False when nothing could start (nothing plays then, currentSlot -1).
  bool PlaySlot(int slot, bool loop, MidiStop midiStop, bool force);
  void StopAll();
  void Close();

  bool active() const { return active_; }
  int current_slot() const { return currentSlot_; }
  Engine engine() const { return engine_; }
  SlotKind kind(int slot) const { return kinds_.at(slot); }
  const std::string& ogg_name(int slot) const { return oggNames_.at(slot); }
  const std::string& midi_name(int slot) const { return midiNames_.at(slot); }
  void set_event_sink(std::function<void(const MusicEvent&)> sink) { eventSink_ = std::move(sink); }

  void Render(float* interleaved, int frames);

 private:
  bool OggPlay(const std::string& name, bool loop);
  void OggStop();
  bool MidiPlay(const std::string& name, bool loop);
  void MidiStopStream(MidiStop mode);
  void DeleteMidiStream();
  void NoteStopped();
  void NoteStarted(int slot, const std::string& name);

  MusicPlayerOptions options_;
  bool active_ = false;
  std::array<std::string, kSlotCount> oggNames_;
  std::array<std::string, kSlotCount> midiNames_;
  std::array<SlotKind, kSlotCount> kinds_{};
  int currentSlot_ = -1;
  Engine engine_ = Engine::None;
  bool oggChannelPlaying_ = false;

  std::unique_ptr<OggPlayer> ogg_;
  std::shared_ptr<MidiSynth> synth_;
  std::mutex streamMutex_;  // the stream pointer, shared with Render
  std::unique_ptr<MidiStream> midi_;

  std::function<void(const MusicEvent&)> eventSink_;
  MusicEvent playing_;  // what the last start event named, until its stop event
};

}  // namespace music
