#pragma once
// Turns a picture of any format into 32-bit pixels 0xFFRRGGBB: the frame the
// window presents (from the back buffer) and the images of screenshots and
// golden tests. 8-bit pictures are shown through the given palette.

#include <cstdint>
#include <vector>

#include "render/display.h"
#include "render/picture.h"

namespace render {

// Writes width x height pixels to `out`. An empty picture writes nothing.
void PictureToRgb32(const DDSURFACEDATA& picture, const Palette& palette, uint32_t* out);
std::vector<uint32_t> PictureToRgb32(const DDSURFACEDATA& picture, const Palette& palette);

}  // namespace render
