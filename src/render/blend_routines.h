#pragma once
// The pixel routines that mix colours, behind the character effects. Like
// the routines of effect_routines.h each draws from a source picture into a
// destination picture, clipped to both, and "keyed" skips the source's
// transparent pixels when the source was created with colour keying.

#include "render/picture.h"

namespace render {

// Draws the source tinted towards palette colour `colour`. In 16 and 32 bits
// each channel becomes source x w + colour x (1 - w), w being 128, 64, 32 or
// 16 / 255 for strength 1 to 4 (strength 1 exactly the mean, rounded down);
// at 8 bits the index is mixed with the colour in the blending table
// `strength` times. Strengths outside 1..4 act as the nearer end.
void DDColorChange(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source, int srcX,
                   int srcY, bool keyed, int colour, int strength);

// Each destination pixel (with keying: each whose source pixel is not
// transparent) becomes the mean of each channel over the source pixels at
// offsets -radiusX .. radiusX - 1 and -radiusY .. radiusY - 1 that lie inside
// the rectangle and are not transparent. 16 and 32 bits only: at 8 bits it
// draws nothing.
void DDBlur(DDSURFACEDATA* destination, int x, int y, int width, int height, int radiusX, int radiusY,
            DDSURFACEDATA* source, int srcX, int srcY, bool keyed);

// Half see-through copy. The Direct3D variant draws the source at opacity
// alpha / 255; the DirectDraw variant takes each channel's mean of source and
// destination in 16 and 32 bits (a destination pixel of the transparent
// colour takes the source as it is) and the blending table's entry at 8 bits.
void DDTranslucent(DDSURFACEDATA* destination, int x, int y, int width, int height, DDSURFACEDATA* source, int srcX,
                   int srcY, bool keyed, int alpha);

// The 8-bit blending table's entry for indices (a, b): the entry of the
// program's palette nearest to the two colours' mean.
uint8_t BlendIndex(uint8_t a, uint8_t b);

}  // namespace render
