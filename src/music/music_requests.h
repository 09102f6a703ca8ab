#pragma once
// The music requests the window thread carries out for the scenes and the
// stage, and the option that switches music on and off.

#include <cstdint>
#include <vector>

#include "data/media_data.h"
#include "data/system_data.h"
#include "music/music_player.h"

namespace music {

// A screen's music (slots 0–3): the screen's music database entry from the
// system settings, looping as its flag says; entry 0 stops all music.
void PlayScreenMusic(MusicPlayer& player, int slot, const data::SystemData& system,
                     const std::vector<data::BgmData>& bgms);

// The stage's music (slot 4): `index` is the music database entry, kept as
// the progress record's stage music; entry 0 stops all music.
void PlayStageMusic(MusicPlayer& player, int32_t index, bool loop, const std::vector<data::BgmData>& bgms,
                    int32_t& progressStageMusic);

// At start-up the player is made active only when the option is on.
void StartMusicOption(MusicPlayer& player, bool bgmOn);

// On leaving the option screen: closes or restarts the player to match the
// option, and forgets the music playing (`currentMusic` 0) so that the next
// screen starts its own.
void ApplyMusicOption(MusicPlayer& player, bool bgmOn, int& currentMusic);

}  // namespace music
