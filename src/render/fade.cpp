// The fades of the scenes: one step per frame.

#include <cmath>
#include <numbers>

#include "render/drawing.h"

namespace render {
namespace {

// Scales every colour of the render target by level / 255.
template <class T>
void Darken(PixelBuffer& pixels, const uint8_t* scale) {
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = pixels.Row<T>(y);
    for (int x = 0; x < pixels.width(); ++x) {
      if constexpr (T::kFormat == PixelFormat::X8R8G8B8) {
        uint32_t p = row[x];
        row[x] = (p & 0xFF000000u) | uint32_t{scale[p >> 16 & 255]} << 16 | uint32_t{scale[p >> 8 & 255]} << 8 |
                 scale[p & 255];
      } else if constexpr (!kIsIndexed<T>) {
        Rgb c = T::ToRgb(row[x]);
        row[x] = T::FromRgb({scale[c.r], scale[c.g], scale[c.b]});
      }
    }
  }
}

bool FadeStep(int speed, bool restart, bool fadeIn) {
  Display* display = CurrentDisplay();
  if (!display) return true;
  if (restart) display->fadeAngle = 0;
  int angle = std::max(display->fadeAngle + speed, 0);
  const bool finished = angle >= 90;
  if (finished) angle = 90;
  display->fadeAngle = finished ? 0 : angle;

  // The black overlay's opacity is 255 - 255 sin(angle) for a fade-in and
  // 255 sin(angle) for a fade-out; what shows through is `level`.
  const int shown = static_cast<int>(255 * std::sin(angle * std::numbers::pi / 180));
  const int level = fadeIn ? shown : 255 - shown;
  uint8_t scale[256];
  for (int c = 0; c < 256; ++c) scale[c] = static_cast<uint8_t>(c * level / 255);

  if (display->format() == PixelFormat::Index8) {
    for (int i = 0; i < 256; ++i) {
      const Rgb& base = display->palette[i];
      display->displayPalette[i] = {scale[base.r], scale[base.g], scale[base.b]};
    }
  } else if (level < 255) {
    DDSURFACEDATA* target = display->Resolve(&display->BackBuffer());
    WithFormat(display->format(), [&](auto traits) { Darken<decltype(traits)>(target->Pixels(), scale); });
  }
  return finished;
}

}  // namespace

bool DDFadeIn(int speed, bool restart) { return FadeStep(speed, restart, true); }
bool DDFadeOut(int speed, bool restart) { return FadeStep(speed, restart, false); }

}  // namespace render
