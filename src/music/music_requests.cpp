/*
 * Each request names the slot's file before starting it, since PlaySlot takes only a slot number
 * and plays what that slot holds.
 */
#include "music/music_requests.h"

#include "data/at.h"

namespace music {

void PlayScreenMusic(MusicPlayer& player, int slot, const data::SystemData& system,
                     const std::vector<data::BgmData>& bgms) {
  const int32_t entry = data::At(system.screenMusic, slot);
  if (entry == 0) {
    player.StopAll();
    return;
  }
  player.SetSlotFile(slot, data::At(bgms, entry).file);
  player.PlaySlot(slot, data::At(system.screenMusicFlags, slot) != 0, MidiStop::Full, true);
}

void PlayStageMusic(MusicPlayer& player, int32_t index, bool loop, const std::vector<data::BgmData>& bgms,
                    int32_t& progressStageMusic) {
  // The index is recorded and slot 4 renamed before the test for 0, so a stop also updates the
  // progress record and still looks up entry 0 in `bgms`.
  progressStageMusic = index;
  player.SetSlotFile(MusicPlayer::kStageSlot, data::At(bgms, index).file);
  if (index != 0) player.PlaySlot(MusicPlayer::kStageSlot, loop, MidiStop::Full, true);
  else player.StopAll();
}

void StartMusicOption(MusicPlayer& player, bool bgmOn) {
  if (bgmOn) player.Init();
}

void ApplyMusicOption(MusicPlayer& player, bool bgmOn, int& currentMusic) {
  if (!bgmOn && player.active()) {
    player.Close();
  } else if (bgmOn && !player.active()) {
    player.Close();
    player.Init();
  }
  // Reset even when option and player already agree and neither branch ran.
  currentMusic = 0;
}

}  // namespace music
