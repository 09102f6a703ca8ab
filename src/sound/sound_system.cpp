/*
 * Ties the effect table, the mixer, the output device and the log together. A play request goes
 * through the effect table and is logged if the effect played; the device, real or null, calls
 * back into the mixer for samples. With the null device, FramePlayed drives the mix and RecordMix
 * can keep it. Device, effects and recording each have their own mutex. RecordMix has to follow
 * OpenDevice, which replaces the device and with it the sink.
 */
#include "sound/sound_system.h"

#include "data/at.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "sound/wav_writer.h"

namespace sound {

SoundSystem::SoundSystem(std::function<long long()> frameNumber, EffectTable::FileReader readFile)
    : frameNumber_(std::move(frameNumber)), effects_(mixer_, std::move(readFile)) {}

// Members are destroyed in reverse order, so recording_ would go before device_; closing first
// stops the device while all that its callbacks use still exists.
SoundSystem::~SoundSystem() { Close(); }

std::optional<std::string> SoundSystem::ReadGameFile(const std::string& storedNameCp932) {
  std::optional<std::filesystem::path> path = platform::GamePath(storedNameCp932);
  if (!path) return std::nullopt;
  return platform::ReadWholeFile(*path);
}

void SoundSystem::OpenDevice(bool headless) {
  // Close takes deviceMutex_ itself and std::mutex is not recursive, so this has to come before
  // the lock.
  Close();
  std::lock_guard lock(deviceMutex_);
  if (!headless) {
    std::string error;
    device_ = platform::OpenSdlAudio(error);
    if (!device_) {
      platform::Trace("%s", platform::Sjis("DS_Init失敗！").c_str());
      platform::Report("no sound device (%s): the game runs silent", error.c_str());
    }
  }
  if (!device_) {
    auto null = std::make_unique<platform::NullAudioDevice>();
    nullDevice_ = null.get();
    device_ = std::move(null);
  }
  device_->Start([this](float* out, int frames) { mixer_.Mix(out, frames); });
}

bool SoundSystem::RecordMix() {
  std::lock_guard lock(deviceMutex_);
  if (!nullDevice_) return false;
  nullDevice_->SetSink([this](const float* frames, int count) {
    std::lock_guard lock(recordingMutex_);
    // `count` is in frames: 735 frames append 1,470 floats.
    recording_.insert(recording_.end(), frames, frames + static_cast<size_t>(count) * kMixChannels);
  });
  return true;
}

bool SoundSystem::WriteRecording(const std::filesystem::path& path) {
  std::lock_guard lock(recordingMutex_);
  return WriteStereoWav(path, recording_);
}

void SoundSystem::OpenLog(const std::string& path) {
  if (!log_.Open(path)) platform::Report("%s cannot be written: no sound log", path.c_str());
}

void SoundSystem::LoadEffects(std::vector<std::string> namesCp932, int seVolume) {
  platform::Trace("DSCreate");
  std::lock_guard lock(effectsMutex_);
  effects_.SetNames(std::move(namesCp932));
  effects_.LoadAll(SeVolumeStep(seVolume));
}

void SoundSystem::SetSeVolume(int seVolume) {
  std::lock_guard lock(effectsMutex_);
  effects_.SetAllVolumes(SeVolumeStep(seVolume));
}

void SoundSystem::PlayRequest(long long index) {
  std::lock_guard lock(effectsMutex_);
  if (effects_.Size() == 0) return;
  size_t entry = static_cast<size_t>(index);
  if (index < 0 || static_cast<unsigned long long>(index) >= effects_.Size()) {
    data::ReportBadIndex('V', index, effects_.Size(), effects_.EntryBytes());
    entry = 0;
  }
  bool wasPlaying = false;
  if (!effects_.Play(entry, &wasPlaying)) return;
  const long long frame = FrameNumber();
  const int number = static_cast<int>(entry);
  // An effect restarted while it sounds gives two lines with the same frame, stop before start.
  if (wasPlaying) log_.Write({frame, SoundEvent::Kind::Stop, "se", number, effects_.FileName(entry)});
  log_.Write({frame, SoundEvent::Kind::Start, "se", number, effects_.FileName(entry)});
}

void SoundSystem::FramePlayed() {
  std::lock_guard lock(deviceMutex_);
  if (nullDevice_) nullDevice_->PullFrameTime();
}

void SoundSystem::Close() {
  std::lock_guard lock(deviceMutex_);
  if (device_) device_->Stop();
  // Cleared along with its owner, or FramePlayed would pull a destroyed device.
  nullDevice_ = nullptr;
  device_.reset();
}

}  // namespace sound
