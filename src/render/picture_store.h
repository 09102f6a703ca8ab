#pragma once
// Allocation of picture storage, shared by the display (its own pictures) and
// the picture creation functions. Private to the drawing layer.

#include "render/picture.h"

namespace render {

class Display;

// Gives `picture` blank storage of the display's format (black, or index 0 at
// 8 bits) and the display's current colour key. Does not register it.
void AllocatePicture(Display& display, DDSURFACEDATA& picture, int width, int height,
                     int memoryType, bool colourKeyed);
// Frees the storage and the mirrored copy.
void FreePicture(DDSURFACEDATA& picture);

}  // namespace render
