#pragma once
// The screen colour: a tint over the whole finished frame, set by the flow
// command that changes the screen's colour and drawn at the very end of
// every frame. `alpha` is the tint's transparency: 255 invisible, 0 the
// solid colour.

#include <cstdint>

namespace render {

struct ScreenColour {
  bool tintSet = false;  // a tint has been set since the stage began
  uint8_t red = 0, green = 0, blue = 0;
  int32_t strength = 0;  // percent
  bool restore = false;  // the last command fades the tint out
  int32_t frames = 0;    // one run, in frames
  bool flash = false;
  int32_t flashCount = 0;
  bool active = false;   // drawn each frame
  int32_t frame = 0;
  int32_t flashesDone = 0;
  int32_t alpha = 255;
  uint8_t previousRed = 0, previousGreen = 0, previousBlue = 0;
  int32_t previousStrength = 0;
  int32_t previousAlpha = 255;
};

// The command's parameters in their stored order.
struct ScreenColourCommand {
  int32_t red = 0, green = 0, blue = 0;
  int32_t strength = 0;  // percent
  bool restore = false;
  int32_t time = 0;      // tenths of a second
  bool flash = false;
  int32_t flashCount = 0;
};

// Takes a command. A restoring command while no tint runs changes nothing.
void SetScreenColour(ScreenColour& tint, const ScreenColourCommand& command);

// Draws the tint over the render target of the current display (at 8 bits
// through the display palette) and, unless noAdvance, moves it on one frame.
void DrawScreenColour(ScreenColour& tint, bool noAdvance);

}  // namespace render
