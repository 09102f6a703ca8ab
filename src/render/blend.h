#pragma once
// Blend modes of the draw state: how a picture pixel is combined with the draw
// colour before it is written (then mixed with the destination by the alpha).
// The numbers are the stored mode numbers the drawing code sets.

#include "render/pixel_format.h"

namespace render {

using BlendFunction = Rgb (*)(Rgb pixel, Rgb colour);

// The function of a blend mode; modes without a meaning of their own act as
// the default mode 4.
BlendFunction BlendFor(int mode);

}  // namespace render
