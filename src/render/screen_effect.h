#pragma once
// The whole-screen effect: while it runs the frame is drawn into the effect
// picture, and at the end of each frame it is drawn back onto the cleared
// back buffer transformed. One runs at a time.
//
// A frame with an effect: BeginScreenEffectFrame before drawing, the stage
// as usual, StepScreenEffect after everything else (it leaves the back
// buffer as the render target, so the screen colour drawn next lands on the
// finished frame), then the flip.

#include <cstdint>

#include "render/effect_run.h"
#include "render/picture.h"

namespace render {

enum ScreenEffectKind : int16_t {
  kScreenMove = 1,
  kScreenShakeAcross,  // sideways
  kScreenShakeUpDown,
  kScreenSplitAcross,  // rows shifted sideways
  kScreenSplitUpDown,  // columns shifted up and down
  kScreenWaveAcross,
  kScreenWaveUpDown,
  kScreenBlink,
  kScreenRotate,
  kScreenCircle,
  kScreenZoom,
  kScreenLens,
  kScreenMosaic,
};

struct ScreenPoint {
  int x = 0, y = 0;
};

// Starts an effect of `kind` with its stored parameters (the execution time
// first, in tenths of a second) and makes the effect picture the render
// target. An unknown kind stops any running effect.
void StartScreenEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat,
                       int32_t mode = kRunForward);
// The run state alone, for callers outside the frame's drawing (the effect
// commands): the next BeginScreenEffectFrame makes the effect picture the
// render target. An unknown kind leaves `run` empty.
void PrepareScreenEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat,
                         int32_t mode = kRunForward);
void StopScreenEffect(EffectRun& run);

// Makes the effect picture the render target while an effect runs, the
// back buffer otherwise (an effect cleared without StepScreenEffect, as a
// new stage clears it, leaves nothing behind).
void BeginScreenEffectFrame(const EffectRun& run);

// Draws the frame of the effect picture transformed onto the back buffer and
// moves the effect on; true when it has finished (it is then cleared).
// heroCentre is hero 1's centre on the screen.
bool StepScreenEffect(EffectRun& run, ScreenPoint heroCentre);

// The transformation alone: `screen` cleared to palette colour 16, then
// `frame` drawn onto it as the effect shows it now. While a blink shows
// only the background (`run.toggle`), the stage draws only its background
// layers; the frame itself is drawn unchanged.
void DrawScreenEffect(const EffectRun& run, DDSURFACEDATA* frame, DDSURFACEDATA* screen, ScreenPoint heroCentre);

}  // namespace render
