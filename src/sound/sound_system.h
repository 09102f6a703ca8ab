#pragma once
// The program's sound: the output device, the mixer, the sound-effect table
// and the sound log. Effects are started on the window thread (the answer to
// MSG_PLAY_SE); the device's thread pulls the mix. Without a sound device the
// game runs silent: the mix still runs on the frame clock, and the sound log
// still shows what would have played.
//
//   sound::SoundSystem sound(frameNumber);
//   sound.OpenDevice(headless);
//   sound.LoadEffects(EffectNames(...), options.seVolume);
//   sound.PlayRequest(wParam);       // MSG_PLAY_SE
//   sound.FramePlayed();             // game thread, after every frame
//   sound.Close();

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "sound/effect_table.h"
#include "sound/mixer.h"
#include "sound/sound_log.h"

namespace sound {

class SoundSystem {
 public:
  // `frameNumber` tells the frame being played (for the sound log).
  explicit SoundSystem(std::function<long long()> frameNumber,
                       EffectTable::FileReader readFile = ReadGameFile);
  ~SoundSystem();

  // Reads a file of the game folder by its stored name.
  static std::optional<std::string> ReadGameFile(const std::string& storedNameCp932);

  // Headless: the null device. Otherwise SDL2 audio, or the null device when
  // no device can be opened (reported once).
  void OpenDevice(bool headless);
  // Keeps everything the null device mixes, for WriteRecording; false (and
  // nothing kept) when a real device plays.
  bool RecordMix();
  bool WriteRecording(const std::filesystem::path& path);
  void OpenLog(const std::string& path);

  // Sizes the table to `namesCp932`, loads every effect with the volume of
  // the option "SE" (0–10).
  void LoadEffects(std::vector<std::string> namesCp932, int seVolume);
  // The option "SE" changed: every copy takes the new volume. Any thread (the
  // option screen runs on the game thread).
  void SetSeVolume(int seVolume);
  // MSG_PLAY_SE: an index outside the table is reported (the program closes
  // in order) and plays entry 0.
  void PlayRequest(long long index);
  // The game thread finished a frame: the null device mixes a frame's time.
  void FramePlayed();
  // Stops the device; the mixer is no longer pulled.
  void Close();

  Mixer& mixer() { return mixer_; }
  EffectTable& effects() { return effects_; }
  SoundLog& log() { return log_; }
  long long FrameNumber() const { return frameNumber_(); }

 private:
  std::function<long long()> frameNumber_;
  Mixer mixer_;
  std::mutex effectsMutex_;  // the table is played on the window thread, its volume set on another
  EffectTable effects_;
  SoundLog log_;
  // The game thread pulls the null device while the window thread may close
  // it.
  std::mutex deviceMutex_;
  std::unique_ptr<platform::AudioDevice> device_;
  platform::NullAudioDevice* nullDevice_ = nullptr;  // device_ when it is the null one
  std::mutex recordingMutex_;
  std::vector<float> recording_;
};

}  // namespace sound
