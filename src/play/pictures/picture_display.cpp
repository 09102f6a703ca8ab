/*
 * Keeps the shown pictures in a list whose order is the drawing order, and draws one layer of it
 * at a time. Serials come from a counter and name one display, while identifiers are set by the
 * caller and count only on addressable displays. CountDown ends the timed ones, apart from
 * drawing.
 */
#include "play/pictures/picture_display.h"

#include <algorithm>
#include <cmath>

#include "play/world.h"
#include "render/drawing.h"

namespace play {
namespace {

void Draw(const PictureDisplay& d, render::DDSURFACEDATA* target, int32_t cameraX, int32_t cameraY) {
  render::DDSURFACEDATA* picture = d.picture.get();
  if (picture == nullptr || d.width <= 0 || d.height <= 0) return;
  const double screenX = d.fixed ? d.x : d.x - cameraX;
  const double screenY = d.fixed ? d.y : d.y - cameraY;
  // Floor, not a plain cast, keeps the steps even across the screen's edge: -0.5 becomes -1, where
  // a cast would give 0.
  const int x = static_cast<int>(std::floor(screenX));
  const int y = static_cast<int>(std::floor(screenY));
  if (d.width == picture->width && d.height == picture->height) {
    render::DDBlt(target, x, y, picture, 0, 0, d.width, d.height, true);
  } else {
    render::DDBltStretch(target, x, y, d.width, d.height, picture, 0, 0, picture->width, picture->height, true);
  }
}

}  // namespace

int32_t PictureDisplayList::Add(PictureDisplay d) {
  d.serial = nextSerial_++;
  displays_.push_back(std::move(d));
  return displays_.back().serial;
}

int32_t PictureDisplayList::ReplaceAddressed(int32_t identifier, PictureDisplay d) {
  const auto it = std::find_if(displays_.begin(), displays_.end(), [identifier](const PictureDisplay& p) {
    return p.addressable && p.identifier == identifier;
  });
  if (it == displays_.end()) return Add(std::move(d));
  // The newcomer keeps the old place in the drawing order but gets a fresh serial, so a later
  // Remove with the old serial leaves it alone.
  d.serial = nextSerial_++;
  *it = std::move(d);
  return it->serial;
}

void PictureDisplayList::RemoveAddressed(int32_t identifier) {
  const auto it = std::find_if(displays_.begin(), displays_.end(), [identifier](const PictureDisplay& p) {
    return p.addressable && p.identifier == identifier;
  });
  if (it != displays_.end()) displays_.erase(it);
}

void PictureDisplayList::Remove(int32_t serial) {
  std::erase_if(displays_, [serial](const PictureDisplay& p) { return p.serial == serial; });
}

void PictureDisplayList::Draw(render::DDSURFACEDATA* target, int32_t layer, int32_t cameraX, int32_t cameraY) const {
  for (const PictureDisplay& d : displays_) {
    if (d.layer == layer) play::Draw(d, target, cameraX, cameraY);
  }
}

void PictureDisplayList::CountDown(bool gameHeld) {
  for (PictureDisplay& d : displays_) {
    if (d.duration == PictureDuration::Timed && (!gameHeld || d.holdsGame)) --d.framesLeft;
  }
  // A display goes below 0, not at 0: framesLeft 2 passes 1 and 0 and leaves on the third count.
  std::erase_if(displays_,
                [](const PictureDisplay& d) { return d.duration == PictureDuration::Timed && d.framesLeft < 0; });
}

void DrawPictureDisplays(const GameWorld& world, render::DDSURFACEDATA* target, int32_t layer) {
  // The camera is cut to whole dots once, so all pictures on the stage shift by the same amount.
  world.pictureDisplays.Draw(target, layer, static_cast<int32_t>(std::floor(world.scrollX.position)),
                             static_cast<int32_t>(std::floor(world.scrollY.position)));
}

}  // namespace play
