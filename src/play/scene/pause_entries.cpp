/*
 * Starts from leave and resume alone and lets the mode switch on the others, at the indices the
 * pause menu returns as choices.
 */
#include "play/scene/pause_entries.h"

#include "data/system_data.h"

namespace play {
namespace {

constexpr int kStoryRetrySetting = 18;
constexpr int kChallengeRetrySetting = 22;
constexpr int kStoryBackToMapSetting = 35;

}  // namespace

PauseEntries PauseEntriesFor(PlayMode mode, bool stageCleared, const data::SystemData& settings) {
  PauseEntries entries{true, true, false, false};
  switch (mode) {
    case PlayMode::Story:
      entries[2] = stageCleared && settings.Setting(kStoryRetrySetting) != 0;
      entries[3] = stageCleared && settings.Setting(kStoryBackToMapSetting) != 0;
      break;
    // Entry 3 stays off here whatever setting 35 says.
    case PlayMode::Challenge:
      entries[2] = stageCleared && settings.Setting(kChallengeRetrySetting) != 0;
      break;
    case PlayMode::Free:
    // These two modes look neither at the settings nor at the cleared mark.
    case PlayMode::Replay:
      entries[2] = true;
      break;
  }
  return entries;
}

}  // namespace play
