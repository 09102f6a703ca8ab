/*
 * Advances the flashing colours or the palette cycle by one frame, depending on the display. Under
 * Direct3D, Animate fills the table from the channels and then moves them, so Flash shows the
 * values from before this frame's step. Otherwise it turns the palette groups on every sixth call,
 * and calls made while cycling is off are not counted.
 */
#include "render/colour_animation.h"

#include "render/display.h"

namespace render {
namespace {

constexpr int kCycleFirst = 208, kCycleGroups = 8, kCycleEvery = 6;

uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

}  // namespace

// The channel turns round without reaching 0 or 255 and holds its value for the frame of the turn.
// With step 100 it goes 0, 100, 200, 200, 100, 100, and the last of these calls returns true.
bool ColourAnimation::Move(int index, int step) {
  int& c = channel_[index];
  if (!falling_[index]) {
    if (c + step >= 255) falling_[index] = true;
    else c += step;
    return false;
  }
  if (c - step <= 0) {
    falling_[index] = false;
    return true;
  }
  c -= step;
  return false;
}

void ColourAnimation::BuildTable() {
  const auto& c = channel_;
  constexpr int kAdd = 7, kSubtract = 10;
  table_[1] = {Argb(c[0], c[0], c[0]), kAdd};
  table_[2] = {Argb(c[1], c[1], c[1]), kSubtract};
  table_[3] = {Argb(c[2], 0, 0), kAdd};
  table_[4] = {Argb(0, c[3], 0), kAdd};
  table_[5] = {Argb(0, 0, c[4]), kAdd};
  table_[6] = {Argb(c[5], c[5], 0), kAdd};
  table_[7] = {Argb(c[6], 0, c[6] >> 2), kAdd};
  table_[8] = {Argb(c[7] >> 2, 0, c[7]), kAdd};
  const uint32_t fourColours[4] = {Argb(c[8], 0, 0), Argb(0, c[8], 0), Argb(0, 0, c[8]), Argb(c[8], c[8], 0)};
  table_[9] = {fourColours[fourColourPhase_], kAdd};
}

// Each group of four shifts down by one entry with the first going to the end, so four rotations
// restore it. The result is then copied to displayPalette.
void ColourAnimation::RotatePalette(Display& display) {
  for (int group = 0; group < kCycleGroups; ++group) {
    Rgb* entry = &display.palette[kCycleFirst + 4 * group];
    Rgb first = entry[0];
    entry[0] = entry[1], entry[1] = entry[2], entry[2] = entry[3], entry[3] = first;
  }
  for (int i = kCycleFirst; i < kCycleFirst + 4 * kCycleGroups; ++i) display.displayPalette[i] = display.palette[i];
}

void ColourAnimation::Animate(Display& display, int flashStep, bool paletteCycle) {
  if (display.direct3D()) {
    BuildTable();
    for (int i = 0; i < 9; ++i) {
      bool cycled = Move(i, flashStep);
      // The last channel drives table entry 9, which moves on to the next of its four colours when
      // that channel has finished a full swing.
      if (i == 8 && cycled) fourColourPhase_ = (fourColourPhase_ + 1) % 4;
    }
    return;
  }
  if (!PaletteCycles(display, paletteCycle)) return;
  if (++callCount_ < kCycleEvery) return;
  callCount_ = 0;
  RotatePalette(display);
}

const FlashColour& ColourAnimation::Flash(int kind) const {
  static const FlashColour none;
  return kind >= 0 && kind < static_cast<int>(table_.size()) ? table_[kind] : none;
}

ColourAnimation& Colours() {
  static ColourAnimation animation;
  return animation;
}

void AnimateColours(int number33, int number34) {
  if (Display* display = CurrentDisplay()) Colours().Animate(*display, number33, number34 != 0);
}

bool PaletteCycles(const Display& display, bool number34) {
  return !display.direct3D() && display.format() == PixelFormat::Index8 && number34;
}

}  // namespace render
