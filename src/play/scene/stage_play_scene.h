#pragma once
// The stage-play scene: sets a stage up, runs the simulation once a frame,
// draws it, and leads through the start captions, the pause menu, the retry
// menu and the end of the stage. Its eight steps, in the order of the step
// table: FadeIn, Ready, Play, PauseMenu, StageEnd, RetryMenu, WaitKey, Leave.

#include <memory>

#include "core/scene.h"
#include "play/scene/database_pictures.h"
#include "play/scene/game_hold.h"
#include "play/scene/overlays.h"
#include "play/scene/stage_menu.h"
#include "play/scene/stage_session.h"
#include "play/scene/stage_view.h"
#include "play/simulation.h"
#include "play/world.h"

namespace play {

class StagePlayScene : public core::Scene, private HoldFrames, private GameHolder {
 public:
  enum Step : int { kFadeIn, kReady, kPlay, kPauseMenu, kStageEnd, kRetryMenu, kWaitKey, kLeave };

  StagePlayScene(core::SceneManager& manager, StageSession& session);
  ~StagePlayScene() override;

  void Step() override;
  void Init() override;
  void Enter() override;
  void Leave() override;

  GameWorld& world() { return world_; }
  Simulation& simulation() { return *simulation_; }
  // 0 leave to the title, 1 to the world map.
  int result() const { return result_; }

  // Holds the game (the extra-life announcement, the game-wait and
  // wait-for-key commands): the stage stays on screen, drawn by the pause
  // worker, and this returns when the hold has ended. A hold ended by a key
  // masks the buttons until all are released.
  HoldEnd HoldGameUntil(int32_t mode, int32_t delayFrames, bool waitForKey, int32_t frameCount);
  bool HoldGame(int32_t mode, int32_t delayFrames, bool waitForKey, int32_t frameCount) override;
  const HoldState& holdState() const { return holdState_; }
  // The game-wait command's hold: mode 0, no key, `frames` frames.
  void HoldForFrames(int32_t frames) override;

 private:
  // Sets the stage up; `restartMusic` starts the stage's music unless the
  // stage keeps the music playing, otherwise it starts only when it differs.
  void SetStage(bool restartMusic = false);
  void StartStageMusic(bool restart);
  void Ready();
  void Play();
  void PauseMenu();
  void StageEnd();
  void RetryMenu();
  void WaitKey();
  void EndStage();
  // The stage's results join the game's totals; each extra life earned is
  // announced while the game holds.
  void AddStageResults();
  void GoToStep(int step);
  void OpenPauseMenu();
  void AfterDeathAnimation();
  void RestartStage();
  // Draws a frame of the stage. `showStage` draws it also where the open
  // pause menu would hide it; with `noAdvance` nothing moves on;
  // `playWarningSound` lets the time display warn; `drawCaption` draws the
  // bottom caption.
  void Draw(bool showStage, bool noAdvance, bool playWarningSound, bool drawCaption);
  void DrawCaption(int sourceX, int sourceY, int width, int height, int x, int y);
  void WriteTrace();
  bool PauseKeyDown() const;
  void PlaySound(int number) override;

  // The hold loop's frames, on the pause worker.
  bool AppActive() override;
  bool QuitRequested() override;
  void BeginFrame() override;
  void Poll(input::InputRecord& record) override;
  void DrawAndPresent() override;
  platform::Clock& Clock() override;

  StageSession& session_;
  GameWorld world_;
  std::unique_ptr<FlowDriver> flows_;
  std::unique_ptr<Simulation> simulation_;
  StageView view_;
  DatabasePictures databasePictures_;
  StageMenu menu_;
  LimitedView limitedView_;
  render::PaletteGroupCounter markerColours_;
  input::InputWords playInput_;  // the frame's words before the menu buttons
  int resumeStep_ = kPlay;
  int resumeSubStep_ = 0;
  HoldState holdState_;
  int stepFrames_ = 0;
  int endCounter_ = 0;
  int result_ = 0;
  bool heroDying_ = false;
  bool announcingExtraLife_ = false;  // the hold's frames run the text displays on
  bool gameHeld_ = false;  // a hold runs: only the pictures that hold the game count down
  bool holdingForEffect_ = false;     // the hold's frames run the effect animations on
};

}  // namespace play
