#pragma once
// The pictures a stage shows by its flows ("ピクチャーの表示"): a loaded
// picture drawn at a size, behind the stage or in front of it, at a place on
// the stage (scrolling with it) or fixed on the screen, for as long as its
// duration says. The list keeps them in drawing order; the scene draws each
// layer in its place and counts the timed ones down once a drawn frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/picture.h"

namespace play {

struct GameWorld;

enum PictureLayer : int32_t {
  kPictureBehindStage = 0,
  kPictureInFront = 1,
};

enum class PictureDuration : int8_t {
  UntilKey = 0,       // until the advance key ends the hold that shows it
  UntilStageEnd = 1,  // until the stage ends or a command removes it
  Timed = 2,          // counts `framesLeft` down, ends below 0
};

struct PictureDisplay {
  std::unique_ptr<render::DDSURFACEDATA> picture;
  int32_t width = 0;  // the drawn size: the picture's × scale / 100
  int32_t height = 0;
  // The top-left: in stage dots, or in screen dots when `fixed`.
  double x = 0;
  double y = 0;
  bool fixed = false;
  int32_t layer = kPictureBehindStage;
  PictureDuration duration = PictureDuration::UntilStageEnd;
  int32_t framesLeft = 0;
  // Made by a command that holds the game while it shows: the only kind
  // whose time runs while the game is held.
  bool holdsGame = false;
  bool addressable = false;
  int32_t identifier = 0;
  int32_t serial = 0;  // given by the list, tells the display apart
};

class PictureDisplayList {
 public:
  // Puts `d` at the end (drawn over the others); returns its serial.
  int32_t Add(PictureDisplay d);
  // Puts `d` in the place of the first addressable display with
  // `identifier`, or at the end when there is none; returns its serial.
  int32_t ReplaceAddressed(int32_t identifier, PictureDisplay d);
  // Removes the first addressable display with `identifier`, if any.
  void RemoveAddressed(int32_t identifier);
  void Remove(int32_t serial);
  void Clear() { displays_.clear(); }

  // Draws the displays of `layer` onto `target`, seen from the camera's
  // top-left (whole stage dots).
  void Draw(render::DDSURFACEDATA* target, int32_t layer, int32_t cameraX, int32_t cameraY) const;
  // One drawn frame of the timed displays: each loses a frame (while the game
  // is held only those that hold it) and those below 0 leave the list.
  void CountDown(bool gameHeld);

  const std::vector<PictureDisplay>& displays() const { return displays_; }
  bool empty() const { return displays_.empty(); }

 private:
  std::vector<PictureDisplay> displays_;
  int32_t nextSerial_ = 1;
};

// Draws the world's picture displays of `layer` through its camera.
void DrawPictureDisplays(const GameWorld& world, render::DDSURFACEDATA* target, int32_t layer);

}  // namespace play
