#pragma once
// Scenery shared by the backgrounds and the full-screen pictures.

#include "q4assets/canvas.h"

namespace assets {

// Fills rows [top, bottom) with a vertical blend from shade `from` to shade
// `to` of hue row `hue`, dithered so that the steps do not band.
void SkyGradient(Canvas& c, int top, int bottom, int hue, int from, int to);
// Rolling hills whose tops follow a sum of waves; `phase` varies the outline.
void Hills(Canvas& c, int baseline, int height, int phase, uint8_t face, uint8_t crest);
void Cloud(Canvas& c, int x, int y, int size);
// Small stars scattered over rows [top, bottom).
void StarField(Canvas& c, int top, int bottom, int count);

}  // namespace assets
