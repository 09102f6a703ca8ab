#pragma once
// What the stage-play scene is handed when it starts: the stage as the front
// end (or the direct start) loaded it, how the run is observed, and how the
// flows of its characters are run.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "defs/stage_data.h"
#include "play/flow_driver.h"
#include "play/scene/pause_entries.h"
#include "play/scene/stage_totals.h"
#include "play/stage_progress.h"
#include "play/world.h"

namespace play {

struct StageSession {
  defs::StageData loaded;  // the stage file as read
  // A single stage played on its own (the "FreeStage" setting or a file on
  // the command line): leaving closes the program, and the end of the stage
  // plays it again.
  bool singleStage = false;
  // Started by the editor for a test play: no start captions.
  bool editorTestPlay = false;
  int32_t stageNumber = 1;
  // The pause-menu entries the game mode allows (leave, resume, retry, map;
  // PauseEntriesFor gives them); these are the free mode's.
  PauseEntries pauseEntries{true, true, true, false};
  // After a lost life the stage restarts through the retry menu, else at once.
  bool retryMenuAfterDeath = true;
  // Spare lives; kUnlimitedLives never runs out.
  int32_t lives = kUnlimitedLives;
  // The game's totals over the stages played so far (the status bar shows
  // the total score).
  GameTotals totals;
  // Every this many points of total score give an extra life (0: none).
  int32_t extraLifeEvery = 0;
  // While the time runs out, the warning sounds every this many frames.
  int32_t timeWarningInterval = 60;
  // The project hides the stage behind the open pause menu.
  bool hideStageWhilePaused = false;
  // The seed of every SetStage (--seed); without one, the millisecond clock.
  std::optional<uint32_t> seed;
  // Makes the flow runtime of a world.
  std::function<std::unique_ptr<FlowDriver>(GameWorld&)> makeFlows;
  SoundOut* sound = nullptr;
  // The game's progress that stages leave for each other.
  StageProgress progress;

  // Observation: one JSON line per played frame, and the last frame's hash.
  std::FILE* traceState = nullptr;
  uint64_t lastHash = 0;
  bool anyFramePlayed = false;
};

// The session the next stage-play scene takes (set by the front end or the
// direct start before the scene is created).
StageSession& CurrentStageSession();

}  // namespace play
