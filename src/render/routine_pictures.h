#pragma once
// The pictures a pixel routine works on. Private to the drawing layer.

#include "render/display.h"

namespace render {

// Redirects both pictures as every drawing call does; false when there is no
// display or either picture is empty.
inline bool ResolveForDrawing(DDSURFACEDATA*& destination, DDSURFACEDATA*& source) {
  Display* display = CurrentDisplay();
  if (!display) return false;
  destination = display->Resolve(destination);
  source = display->Resolve(source);
  return destination && destination->Valid() && source && source->Valid() &&
         destination->Pixels().format() == source->Pixels().format();
}

}  // namespace render
