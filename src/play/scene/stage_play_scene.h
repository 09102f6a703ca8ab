#pragma once
// The stage-play scene: sets a stage up, runs the simulation once a frame,
// draws it, and leads through the start captions, the pause menu, the retry
// menu and the end of the stage. Its eight steps, in the order of the step
// table: FadeIn, Ready, Play, PauseMenu, StageEnd, RetryMenu, WaitKey, Leave.

#include <memory>

#include "core/scene.h"
#include "play/scene/overlays.h"
#include "play/scene/stage_menu.h"
#include "play/scene/stage_session.h"
#include "play/scene/stage_view.h"
#include "play/simulation.h"
#include "play/world.h"

namespace play {

class StagePlayScene : public core::Scene {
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

 private:
  void SetStage();
  void Ready();
  void Play();
  void PauseMenu();
  void StageEnd();
  void RetryMenu();
  void WaitKey();
  void EndStage();
  void GoToStep(int step);
  void AfterHeroDeath();
  // Draws a frame of the stage; with `advance` off nothing moves on.
  void Draw(bool showStage, bool advance, bool drawCaption);
  void DrawCaption(int sourceX, int sourceY, int width, int height, int x, int y);
  void WriteTrace();
  bool PauseKeyDown() const;
  void PlaySound(int number);

  StageSession& session_;
  GameWorld world_;
  std::unique_ptr<FlowDriver> flows_;
  std::unique_ptr<Simulation> simulation_;
  StageView view_;
  StageMenu menu_;
  LimitedView limitedView_;
  render::PaletteGroupCounter markerColours_;
  input::InputWords playInput_;  // the frame's words before the menu buttons
  int resumeStep_ = kPlay;
  int stepFrames_ = 0;
  int endCounter_ = 0;
  int result_ = 0;
  bool heroDying_ = false;
};

}  // namespace play
