#pragma once
// The scene manager owns the six scenes, creates the current one and destroys
// the others, and runs one frame at a time for the game thread: pacing, lost
// surface recovery, input polling, one scene step, the frame-rate figures and
// presentation.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/pacing.h"
#include "core/scene.h"
#include "platform/clock.h"

namespace core {

// What a frame needs from the drawing layer.
class FrameDisplay {
 public:
  virtual ~FrameDisplay() = default;
  virtual bool IsDirect3D() const = 0;
  virtual bool IsWindowed() const = 0;
  virtual bool VSync() const = 0;
  // Full-screen DirectDraw copies the back buffer instead of flipping.
  virtual bool BlitInsteadOfFlip() const = 0;
  // DirectDraw: restores the primary surface and every registered picture
  // when the display was lost. False when they cannot be restored.
  virtual bool RestoreLostSurfaces() = 0;
  // The on-screen frame counter: layout 1 draws `text` in a text box at
  // (495, 463) in the 16-dot font, layout 2 plain at (549, 469) in the 10-dot.
  virtual void DrawFrameCounter(int layout, const std::string& text) = 0;

  enum class PresentKind {
    Direct3D,            // Present (the pacer has already waited when needed)
    WindowedAfterVBlank, // DirectDraw windowed: wait for the vertical blank, blit
    Windowed,            // DirectDraw windowed, no wait
    Flip,                // DirectDraw full screen: waiting flip
    Copy,                // DirectDraw full screen: copy the back buffer
  };
  // False when a Direct3D device reports it was lost.
  virtual bool Present(PresentKind kind) = 0;
};

// What a frame needs from the input layer.
class FrameInput {
 public:
  virtual ~FrameInput() = default;
  // Fills player 1's record from the devices (`retryBase` 60 for the joystick
  // retry count).
  virtual void PollPlayer1(int retryBase) = 0;
  // Menu key repeat and one-shot menu buttons with the scene's mask.
  virtual void PrepareMenuInput(int mask) = 0;
};

class SceneManager {
 public:
  using SceneFactory = std::function<std::unique_ptr<Scene>(int type, SceneManager& manager)>;

  SceneManager();
  ~SceneManager();

  void SetSceneFactory(SceneFactory factory) { factory_ = std::move(factory); }
  void SetDisplay(FrameDisplay* display) { display_ = display; }
  void SetInput(FrameInput* input) { input_ = input; }
  void SetClock(platform::Clock* clock) { clock_ = clock; }
  // System.ini's ShowFps (0 = no counter).
  void SetShowFps(int showFps) { showFps_ = showFps; }

  // One frame. 1 = go on, 0 = the display is lost for good.
  int Frame();
  // Destroys every scene of another type and creates `type` if it does not
  // exist (types outside 0-5 create nothing).
  void SwitchScene(int type);
  void DestroyAll();

  Scene* SceneOf(int type) const;
  Scene* Current() const { return SceneOf(currentScene); }
  FrameInput* Input() const { return input_; }
  FrameDisplay* Display() const { return display_; }
  platform::Clock& Clock() const { return clock_ ? *clock_ : platform::SystemClock(); }

  int fps() const { return frameRate_.fps(); }
  int frameTime() const { return frameTime_; }
  int frameTimeAverage() const { return frameTimes_.average(); }
  // The counter text as drawn ("FPS%2d(%2d)").
  std::string FrameCounterText() const;

  // The pacing, recovery and presentation routines, for the hold loops that
  // draw frames while the game thread waits.
  // Waits until the next frame is due (DirectDraw; Direct3D paces when it presents).
  void PaceFrame();
  // DirectDraw: restores lost surfaces; false when they cannot be restored.
  bool RestoreDisplay();
  bool PresentFrame();
  // A hold loop presented one of its frames: the program counts it with the
  // others (the frame count of the command line, screenshots, the sound of a
  // headless run).
  void SetHeldFrameHook(std::function<void()> hook) { heldFrameHook_ = std::move(hook); }
  void HeldFramePresented() {
    if (heldFrameHook_) heldFrameHook_();
  }

  // The fields of the one scene manager of the program.
  int currentScene = 0;
  int nextScene = 0;
  int previousScene = 0;
  int menuSelection = 0;
  int playMode = 0;
  int challengeCursor = 0;
  int challengeScroll = 0;
  int rankingEnabled = 0;
  int targetFps = 0;
  int fadeSpeed = 0;
  int currentMusic = 0;

 private:
  std::function<void()> heldFrameHook_;
  std::array<std::unique_ptr<Scene>, kSceneTypeCount> scenes_;
  SceneFactory factory_;
  FrameDisplay* display_ = nullptr;
  FrameInput* input_ = nullptr;
  platform::Clock* clock_ = nullptr;
  int showFps_ = 0;
  int frameTime_ = 0;
  DirectDrawPacer ddPacer_;
  Direct3DPacer d3dPacer_;
  FrameRateCounter frameRate_;
  FrameTimeRing frameTimes_;
};

// The scene manager of the program.
SceneManager& Scenes();

}  // namespace core
