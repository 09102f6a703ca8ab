#include "app/program.h"

#include "core/shell.h"
#include "data/databases.h"
#include "data/game_system.h"
#include "music/music_requests.h"
#include "platform/log.h"
#include "play/scene/stage_session.h"

// Start-up step 25, the sound: the output device, the sound-effect table,
// the music player and the answers to MSG_PLAY_SE and MSG_MUSIC; and the
// sound's part of the frame loop and the clean-up.
namespace app {

namespace {
// The option "SE" as a fresh options file has it (the options file is not
// read by this player yet).
constexpr int kFactorySeVolume = 7;
constexpr bool kFactoryBgmOn = true;
}  // namespace

void Program::InitSound() {
  sound_ = std::make_unique<sound::SoundSystem>([this] { return framesRun_.load() + 1; });
  // A missing device no longer ends the start-up: the game runs silent.
  sound_->OpenDevice(cmd_.headless);
  recordingMix_ = !cmd_.soundWavFile.empty() && sound_->RecordMix();
  if (!cmd_.soundWavFile.empty() && !recordingMix_)
    platform::Report("%s: only a run without a sound device is recorded", cmd_.soundWavFile.c_str());
  if (!cmd_.soundLogFile.empty()) sound_->OpenLog(cmd_.soundLogFile);
  sound_->LoadEffects(sound::EffectNames(data::GameSystemData().systemSounds, data::GameDatabases().sounds),
                      kFactorySeVolume);
  mainWindow_->SetHandler(core::MSG_PLAY_SE, [this](uintptr_t wParam, intptr_t) {
    sound_->PlayRequest(static_cast<intptr_t>(wParam));
    return intptr_t{0};
  });
  InitMusic();
  play::CurrentStageSession().sound = &soundOut_;
}

void Program::InitMusic() {
  music_ = std::make_unique<music::MusicPlayer>();
  music_->set_event_sink([this](const music::MusicEvent& event) {
    sound_->log().Write({sound_->FrameNumber(), event.started ? sound::SoundEvent::Kind::Start : sound::SoundEvent::Kind::Stop,
                         "music", event.slot, event.name});
  });
  music::StartMusicOption(*music_, kFactoryBgmOn);
  sound_->mixer().SetMusicSource([player = music_.get()](float* out, int frames) { player->Render(out, frames); });
  mainWindow_->SetHandler(core::MSG_MUSIC, [this](uintptr_t wParam, intptr_t lParam) {
    const int slot = static_cast<int>(wParam);
    const auto& bgms = data::GameDatabases().bgms;
    if (slot == play::kStageMusicSlot) {
      music::PlayStageMusic(*music_, static_cast<int32_t>(lParam), soundOut_.stageMusicLoops(), bgms, stageMusic_);
    } else if (slot >= 0 && slot < play::kStageMusicSlot) {
      music::PlayScreenMusic(*music_, slot, data::GameSystemData(), bgms);
    }
    return intptr_t{0};
  });
}

void Program::CloseSound() {
  if (!sound_) return;
  play::StageSession& session = play::CurrentStageSession();
  if (session.sound == &soundOut_) session.sound = nullptr;
  sound_->Close();
  sound_->mixer().SetMusicSource(nullptr);
  if (music_) music_->Close();
  if (recordingMix_ && !sound_->WriteRecording(cmd_.soundWavFile))
    platform::Report("%s could not be written", cmd_.soundWavFile.c_str());
  sound_->log().Close();
}

}  // namespace app
