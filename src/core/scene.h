#pragma once
// A top-level screen of the game. A scene is a small step machine: `phase`
// indexes its step table, whose first entry fades in (`Enter`) and whose last
// fades out and performs the switch (`Leave`). `Step` runs once per frame.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

class SceneManager;

enum SceneType : int {
  kTitleScene = 0,
  kWorldMapScene = 1,
  kMapMenuScene = 2,
  kChallengeSelectScene = 3,
  kStagePlayScene = 4,
  kOptionScene = 5,
  kSceneTypeCount = 6,
};

// A text exception: thrown by a scene's creation or initialisation when it
// cannot go on; the scene manager traces the text and closes the program.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Scene {
 public:
  // `menuMask` is the mask of the one-shot menu buttons this scene uses (3 or 15).
  Scene(SceneManager& manager, int type, int menuMask);
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The per-frame dispatcher: prepares the menu input, runs `Init` before the
  // first step, then the step at `phase`.
  virtual void Step();
  virtual void Init() = 0;
  virtual void Enter() = 0;
  virtual void Leave() = 0;

  int type() const { return type_; }
  int menuMask() const { return menuMask_; }
  size_t StepCount() const { return steps_.size(); }

  int phase = -1;
  int subState = 0;
  // Frame-rate figure the frame loop copies into the stage-play scene.
  int frameRate = 0;

 protected:
  // The step table, in order. Derived scenes fill it in their constructor;
  // entry 0 calls Enter and the last entry calls Leave.
  void SetSteps(std::vector<std::function<void()>> steps) { steps_ = std::move(steps); }
  // Ends this scene: the next frame switches to `next` once Leave has faded out.
  void GoTo(int next);
  // Leave's common ending: own type into `previousScene`, `nextScene` into
  // `currentScene`.
  void FinishLeave();

  SceneManager& manager_;

 private:
  int type_;
  int menuMask_;
  std::vector<std::function<void()>> steps_;
};

}  // namespace core
