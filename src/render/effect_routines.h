#pragma once
// The pixel routines behind the screen and character effects. Each draws
// from a source picture into a destination picture, clipped to both; a
// picture argument naming the back buffer is redirected to the effect
// picture while that is the render target. "keyed" skips the source's
// transparent pixels when the source was created with colour keying.

#include "render/picture.h"

namespace render {

// Cuts the rectangle into strips of ceil(extent / pieces) lines (columns
// when `vertical`), as many whole strips as fit; the first, third, ... strip
// is drawn shifted by +shift across the strips' direction, the others by
// -shift. Lines left over after the last whole strip are not drawn.
void DDSplit(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY, int width,
             int height, int pieces, int shift, bool vertical, bool keyed);

// Cuts the rectangle into bands of `band` lines (columns when `vertical`),
// the last one shorter; band j is drawn shifted across by
// trunc(amplitude * sin(waves * (phase + (j + 1) * band * 360 / extent))
// degrees), extent being the rectangle's height (its width for columns).
void DDWave(DDSURFACEDATA* destination, int x, int y, DDSURFACEDATA* source, int srcX, int srcY, int width,
            int height, int waves, int band, double amplitude, int phase, bool vertical, bool keyed);

// Fills blocks of n x n pixels from the rectangle's top-left corner: in 16 and
// 32 bits with each channel's mean over the block's source pixels (keyed ones
// left out; a block of keyed pixels only is left alone), at 8 bits with the
// block's top-left source pixel.
void DDMosaic(DDSURFACEDATA* destination, int x, int y, int width, int height, int blockSize,
              DDSURFACEDATA* source, int srcX, int srcY, bool keyed);

// Draws the source rectangle rotated by `angle` degrees about its pivot
// (pivotX, pivotY within the rectangle), the pivot landing on (centreX,
// centreY). Sine and cosine are taken as integers x 1024; each destination
// pixel of the rotated rectangle's bounds (plus 2 on every side) takes the
// source pixel found by rotating back; positions outside the source
// rectangle are left alone.
void DDRotate(DDSURFACEDATA* destination, int centreX, int centreY, int width, int height, int pivotX, int pivotY,
              double angle, DDSURFACEDATA* source, int srcX, int srcY, bool keyed);

// Copies the disc of `radius` around (centreX, centreY) from the same place
// of the source, in horizontal bands of `band` lines, each as wide as the
// circle's chord at its middle line.
void DDCircle(DDSURFACEDATA* destination, int centreX, int centreY, int radius, int band, DDSURFACEDATA* source,
              bool keyed);

// A magnifying lens of `radius` at (centreX, centreY): with R = floor(sqrt(r^2 +
// d^2)), the pixel at offset (i, j) takes the source pixel at the source
// centre plus (i, j) * d / sqrt(R^2 - i^2 - j^2), rounded. Source positions
// outside the source or transparent give the transparent colour, as do the
// pixels outside the circle when clearOutside.
void DDLens(DDSURFACEDATA* destination, int centreX, int centreY, int radius, int distance, DDSURFACEDATA* source,
            int srcCentreX, int srcCentreY, bool clearOutside);

}  // namespace render
