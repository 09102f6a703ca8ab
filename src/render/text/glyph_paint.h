#pragma once
// Painting glyph shapes in one colour: from a rendered mask, or from a cell of
// a glyph cache (every pixel that is not the cache's transparent colour).
// Both clip to the destination. Private to the text drawing.

#include <cstdint>

#include "render/picture.h"
#include "render/text/glyph_rasteriser.h"

namespace render {

void PaintMask(DDSURFACEDATA& destination, int x, int y, const GlyphMask& mask, uint32_t pixel);
void PaintCell(DDSURFACEDATA& destination, int x, int y, const DDSURFACEDATA& cache, int cellX, int cellY,
               int width, int height, uint32_t pixel);

}  // namespace render
