#pragma once
// Which entries of the stage's pause menu the game mode allows. Leave (0)
// and resume (1) are always there; retry (2) and back to the map (3) depend
// on the mode and, in the story and challenge modes, on a project switch and
// on whether the stage has been cleared before.

#include <array>
#include <cstdint>

namespace data {
class SystemData;
}

namespace play {

enum class PlayMode : int32_t { Story = 0, Challenge = 1, Free = 2, Replay = 3 };

using PauseEntries = std::array<bool, 4>;

// `stageCleared`: the progress record already marks the stage as cleared.
// The switches are the project's settings 18 (story retry), 22 (challenge
// retry) and 35 (story back to the map).
PauseEntries PauseEntriesFor(PlayMode mode, bool stageCleared, const data::SystemData& settings);

}  // namespace play
