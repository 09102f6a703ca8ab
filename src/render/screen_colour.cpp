// The screen colour's time course and its drawing: a translucent colour over
// the frame in 16 and 32 bits (the Direct3D variant), the display palette
// mixed towards the colour at 8 bits.

#include "render/screen_colour.h"

#include <algorithm>

#include "render/display.h"
#include "render/effect_run.h"

namespace render {
namespace {

uint8_t Channel(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The transparency reached `frame` frames into a run towards `strength`.
int32_t TowardsStrength(const ScreenColour& t) {
  const double progress = t.frames > 0 ? static_cast<double>(t.frame) / t.frames : 1.0;
  return static_cast<int32_t>(255 - progress * t.strength * 2.55);
}

// The transparency to draw this frame; moves the run on unless noAdvance.
int32_t Step(ScreenColour& t, bool noAdvance) {
  const bool reached = t.frame >= t.frames;
  if (t.flash) {
    t.alpha = TowardsStrength(t);
    if (!reached) {
      if (!noAdvance) ++t.frame;
      return t.alpha;
    }
    // The frame that ends a flash shows nothing.
    if (!noAdvance) {
      t.frame = 0;
      if (++t.flashesDone >= t.flashCount) t.active = false;
    }
    return 255;
  }
  if (t.restore) {
    t.alpha = t.frames > 0 ? static_cast<int32_t>(t.previousAlpha + static_cast<double>(t.frame) / t.frames *
                                                                          (255 - t.previousAlpha))
                           : 255;
    if (!noAdvance) reached ? void(t.active = false) : void(++t.frame);
    return t.alpha;
  }
  t.alpha = TowardsStrength(t);
  if (!noAdvance) {
    if (!reached) ++t.frame;
    else if (t.strength == 0) t.active = false;
  }
  return t.alpha;
}

template <class T>
void Tint(PixelBuffer& pixels, Rgb colour, int alpha) {
  const int opacity = 255 - alpha;
  int over[3][256];  // each channel's result for every value below
  const uint8_t c[3] = {colour.r, colour.g, colour.b};
  for (int ch = 0; ch < 3; ++ch)
    for (int v = 0; v < 256; ++v) over[ch][v] = (c[ch] * opacity + v * alpha) / 255;
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = pixels.Row<T>(y);
    for (int x = 0; x < pixels.width(); ++x) {
      Rgb p = T::ToRgb(row[x]);
      row[x] = T::FromRgb({static_cast<uint8_t>(over[0][p.r]), static_cast<uint8_t>(over[1][p.g]),
                           static_cast<uint8_t>(over[2][p.b])});
    }
  }
}

void MixPalette(Display& display, Rgb colour, int alpha) {
  Palette mixed = display.palette;
  // An invisible tint gives the palette back exactly; the mix below would
  // leave every entry a step darker.
  if (alpha < 255) {
    auto mix = [&](int c, int base) { return static_cast<uint8_t>((c * (256 - alpha) + base * alpha) / 256); };
    for (Rgb& e : mixed) e = {mix(colour.r, e.r), mix(colour.g, e.g), mix(colour.b, e.b)};
  }
  DDSetDisplayPalette(0, 256, mixed.data());
}

}  // namespace

void SetScreenColour(ScreenColour& t, const ScreenColourCommand& command) {
  const Display* display = CurrentDisplay();
  const bool palette = display && display->format() == PixelFormat::Index8;
  if (command.restore && !(palette ? t.tintSet : t.active)) return;

  t.previousRed = t.red, t.previousGreen = t.green, t.previousBlue = t.blue;
  t.previousStrength = t.strength;
  t.previousAlpha = t.alpha;
  t.red = Channel(command.red), t.green = Channel(command.green), t.blue = Channel(command.blue);
  t.strength = std::clamp(command.strength, 0, 100);
  t.restore = command.restore;
  t.frames = std::max(command.time, 0) * kFramesPerTenth;
  t.flash = command.flash;
  t.flashCount = command.flashCount;
  t.active = true;
  t.frame = 0;
  t.flashesDone = 0;
  if (!command.restore) {
    t.alpha = 0;
    t.tintSet = true;
  } else {
    // The tint fades out from where it stands.
    t.red = t.previousRed, t.green = t.previousGreen, t.blue = t.previousBlue;
    t.strength = t.previousStrength;
    t.alpha = t.previousAlpha;
  }
}

void DrawScreenColour(ScreenColour& t, bool noAdvance) {
  Display* display = CurrentDisplay();
  if (!t.active || !display) return;
  const bool palette = display->format() == PixelFormat::Index8;
  if (!palette && !display->direct3D()) {
    // The DirectDraw variant has no translucent colour rectangle in 16 and
    // 32 bits: the tint ends without being drawn.
    t.active = false;
    return;
  }
  const int alpha = std::clamp(Step(t, noAdvance), 0, 255);
  const Rgb colour{t.red, t.green, t.blue};
  if (palette) {
    MixPalette(*display, colour, alpha);
    return;
  }
  if (alpha == 255) return;
  DDSURFACEDATA* target = display->Resolve(&display->BackBuffer());
  if (!target->Valid()) return;
  WithFormat(display->format(), [&](auto traits) {
    using T = decltype(traits);
    if constexpr (!kIsIndexed<T>) Tint<T>(target->Pixels(), colour, alpha);
  });
}

}  // namespace render
