/*
 * Drives the frame and owns the scene objects, while display, input and clock are borrowed
 * pointers that may be null. A scene asks for a switch by changing currentScene, which Frame acts
 * on before the next step, so that scene is not destroyed while its own Step runs. DirectDraw
 * waits before the frame's work and Direct3D just before presenting, each with its own pacer.
 */
#include "core/scene_manager.h"

#include <new>

#include "core/shell.h"
#include "platform/log.h"
#include "platform/text.h"

namespace core {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

Scene* SceneManager::SceneOf(int type) const {
  if (type < 0 || type >= kSceneTypeCount) return nullptr;
  return scenes_[type].get();
}

void SceneManager::SwitchScene(int type) {
  // The others go first, so the old scene is gone before the new one is built.
  for (int t = 0; t < kSceneTypeCount; ++t)
    if (t != type) scenes_[t].reset();
  if (type < 0 || type >= kSceneTypeCount || scenes_[type] || !factory_) return;
  try {
    // If the factory throws, the slot stays empty and the next frame tries again.
    scenes_[type] = factory_(type, *this);
    if (scenes_[type]) scenes_[type]->phase = -1;
  } catch (const std::bad_alloc&) {
    platform::ReportError("%s", platform::Sjis("メモリが不足しています！").c_str());
    PostMainWindow(WM_CLOSE);
  } catch (const std::exception& e) {
    platform::TraceText(e.what());
    PostMainWindow(WM_CLOSE);
  }
}

void SceneManager::DestroyAll() {
  for (auto& scene : scenes_) scene.reset();
}

std::string SceneManager::FrameCounterText() const {
  return platform::FormatMessage("FPS%2d(%2d)", fps(), frameTimeAverage());
}

int SceneManager::Frame() {
  platform::Clock& clock = Clock();
  PaceFrame();
  // Taken after pacing, so the frame time leaves out the DirectDraw wait; it also ends before the
  // counter and presentation.
  uint32_t stamp = clock.NowMs();
  if (!RestoreDisplay()) return 0;

  if (input_) input_->PollPlayer1(60);

  SwitchScene(currentScene);
  if (Scene* scene = Current()) scene->Step();

  frameRate_.CountFrame(clock.NowMs());
  frameTime_ = static_cast<int>(clock.NowMs() - stamp);
  if (Scene* stage = SceneOf(kStagePlayScene)) stage->frameRate = fps();

  if (showFps_ != 0) {
    frameTimes_.Add(frameTime_);
    if (display_) display_->DrawFrameCounter(showFps_ == 2 ? 2 : 1, FrameCounterText());
  }
  PresentFrame();
  return 1;
}

void SceneManager::PaceFrame() {
  if (display_ && display_->IsDirect3D()) return;  // Direct3D paces when it presents
  platform::Clock& clock = Clock();
  while (!ddPacer_.TryStart(clock.NowMs(), targetFps)) clock.SleepMs(1);
}

bool SceneManager::RestoreDisplay() {
  return !display_ || display_->IsDirect3D() || display_->RestoreLostSurfaces();
}

bool SceneManager::PresentFrame() {
  if (!display_) return true;
  using Kind = FrameDisplay::PresentKind;
  // Above 60 frames a second a wait for the vertical blank could hold the stage back: at 120 a
  // window uses Windowed, at 60 WindowedAfterVBlank.
  bool fastStage = SceneOf(kStagePlayScene) && targetFps > 60;
  if (display_->IsDirect3D()) {
    if (!display_->VSync()) d3dPacer_.Wait(Clock(), targetFps);
    if (!display_->Present(Kind::Direct3D)) {
      if (display_->IsWindowed())
        SendMainWindow(MSG_RESET_DEVICE);
      else
        PostMainWindow(WM_SYSCOMMAND, SC_MINIMIZE);
      return false;
    }
    return true;
  }
  if (display_->IsWindowed()) return display_->Present(fastStage ? Kind::Windowed : Kind::WindowedAfterVBlank);
  return display_->Present(display_->BlitInsteadOfFlip() || fastStage ? Kind::Copy : Kind::Flip);
}

SceneManager& Scenes() {
  static SceneManager manager;
  return manager;
}

}  // namespace core
