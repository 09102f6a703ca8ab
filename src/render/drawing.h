#pragma once
// The drawing operations over pictures. Every rectangle is clipped to both
// pictures; a picture argument naming the back buffer is redirected to the
// effect picture while that is the render target; empty pictures are ignored.
// "keyed" skips the source's transparent pixels when the source was created
// with colour keying.

#include "render/display.h"
#include "render/picture.h"

namespace render {

void DDBlt(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY,
           int width, int height, bool keyed);

// Copy with scaling (nearest source pixel at each destination pixel's centre).
// The Direct3D variant also applies the draw state: blend mode, alpha and,
// with filter mode 2, smooth sampling of scaled copies.
void DDBltStretch(DDSURFACEDATA* destination, int x, int y, int width, int height,
                  DDSURFACEDATA* source, int srcX, int srcY, int srcWidth, int srcHeight, bool keyed);

// DDBltStretch with alpha and blend mode set for this call only; both return
// to their defaults afterwards.
void DDBltEx(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source,
             int srcX, int srcY, int srcWidth, int srcHeight, bool keyed, int alpha, int blend);

// Fill with a pixel value of the display's format.
void DDFillPixel(DDSURFACEDATA* picture, int x, int y, int width, int height, uint32_t pixel);
// Fill with the colour of a palette entry (at 8 bits the entry itself).
void DDFillPal(DDSURFACEDATA* picture, int x, int y, int width, int height, int paletteIndex);
void DDFillAllPal(DDSURFACEDATA* picture, int paletteIndex);

// One step of a fade; true when it has finished. Each call advances an angle
// by `speed` degrees; the screen shows sin(angle) of its brightness (fade-in)
// or 1 - sin(angle) (fade-out); at 90 the fade finishes and the angle returns
// to 0. `restart` starts the angle again from 0 first. At 8 bits the display
// palette is scaled; otherwise the render target is darkened.
bool DDFadeIn(int speed, bool restart);
bool DDFadeOut(int speed, bool restart);

}  // namespace render
