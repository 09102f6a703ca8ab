// The thirteen whole-screen effects: their start values, their per-frame
// motion and how each draws the finished frame.

#include "render/screen_effect.h"

#include <algorithm>
#include <cmath>

#include "render/display.h"
#include "render/drawing.h"
#include "render/effect_routines.h"

namespace render {
namespace {

constexpr int kBackgroundColour = 16;

// The kinds started with StartTimedRun; PrepareScreenEffect starts the others with StartValueRun,
// which reads params differently, so a new kind has to be placed on the right side here.
bool IsTimed(int kind) {
  return kind == kScreenMove || kind == kScreenShakeAcross || kind == kScreenShakeUpDown || kind == kScreenBlink;
}

// A double position as a drawing position, far values kept inside int.
int Whole(double value) { return static_cast<int>(std::clamp(std::trunc(value), -1e8, 1e8)); }

// Interpolates linearly from (p[1], p[2]) to (p[3], p[4]) and truncates towards zero. With a start
// of (0, 0), an end of (100, 40) and a progress of 0.25 the frame stands at (25, 10).
ScreenPoint MoveOffset(const EffectRun& run) {
  const double progress = Progress(run);
  const int32_t* p = run.params;
  return {Whole(p[1] + (p[3] - p[1]) * progress), Whole(p[2] + (p[4] - p[2]) * progress)};
}

// run.current is the width in pixels the frame is scaled to: twice kScreenWidth gives a scale of
// 2, so half the frame's width and height is stretched over the whole screen.
void DrawZoom(const EffectRun& run, DDSURFACEDATA* frame, DDSURFACEDATA* screen, ScreenPoint hero) {
  const double scale = run.current / kScreenWidth;
  if (scale >= 1) {
    // A window around hero 1, kept inside the screen, fills the screen.
    const int w = std::max(Whole(kScreenWidth / scale), 1), h = std::max(Whole(kScreenHeight / scale), 1);
    // A scale of at least 1 keeps w and h within the screen, so the upper bounds cannot fall below
    // 0, as clamp requires. The 64-bit subtraction keeps an extreme hero position from
    // overflowing.
    const int x = static_cast<int>(std::clamp<int64_t>(int64_t{hero.x} - w / 2, 0, kScreenWidth - w));
    const int y = static_cast<int>(std::clamp<int64_t>(int64_t{hero.y} - h / 2, 0, kScreenHeight - h));
    DDBltStretch(screen, 0, 0, kScreenWidth, kScreenHeight, frame, x, y, w, h, false);
    return;
  }
  // Below 1 the whole frame shrinks about the screen's middle, and the background colour already
  // filled in stays visible around it.
  const int w = Whole(kScreenWidth * scale), h = Whole(kScreenHeight * scale);
  DDBltStretch(screen, (kScreenWidth - w) / 2, (kScreenHeight - h) / 2, w, h, frame, 0, 0, kScreenWidth,
               kScreenHeight, false);
}

void DrawLens(const EffectRun& run, DDSURFACEDATA* frame, DDSURFACEDATA* screen, ScreenPoint hero) {
  const int64_t cx = int64_t{hero.x} + run.params[3], cy = int64_t{hero.y} + run.params[4];
  // The radius reaches the farthest corner from the centre.
  const int64_t fx = cx >= kScreenWidth / 2 ? cx : kScreenWidth - cx;
  const int64_t fy = cy >= kScreenHeight / 2 ? cy : kScreenHeight - cy;
  // The square root of 2 times the larger distance is at least the distance to the farthest
  // corner: 400 across and 300 down give a radius of 565, where the corner lies 500 away.
  const double radius = std::sqrt(2.0) * static_cast<double>(std::max(fx, fy));
  const int x = Whole(static_cast<double>(cx)), y = Whole(static_cast<double>(cy));
  DDLens(screen, x, y, Whole(radius), Whole(run.current), frame, x, y, false);
}

// Moves the shaking offset on, turning back at either end.
void Shake(EffectRun& run) {
  const double width = std::max(run.params[1], 1);
  run.current += run.step;
  // With a width of 10, a step of 4 from 9 reaches 13; the offset is held at 10 and the step
  // becomes -4, so the next frame shows 6.
  if (run.current > width || run.current < -width) {
    run.current = std::clamp(run.current, -width, width);
    run.step = -run.step;
  }
}

}  // namespace

void StartScreenEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat, int32_t mode) {
  PrepareScreenEffect(run, kind, params, repeat, mode);
  DDSetRenderTarget(run.kind != 0);
}

void PrepareScreenEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat, int32_t mode) {
  // Clearing first drops everything of an earlier effect and leaves kind at 0 when the kind is
  // unknown, which the other functions take as no effect.
  run = EffectRun{};
  if (kind < kScreenMove || kind > kScreenMosaic) return;
  run.kind = static_cast<int16_t>(kind);
  std::copy(std::begin(params), std::end(params), run.params);
  run.repeat = repeat;
  if (IsTimed(kind)) {
    StartTimedRun(run, params[0]);
    // One swing runs from 0 to the width, to the opposite side and back, four widths in all. A
    // width of 10 with params[2] at 3 over 60 frames gives 2 pixels a frame.
    if (kind == kScreenShakeAcross || kind == kScreenShakeUpDown)
      run.step = 4.0 * std::max(params[1], 1) * params[2] / run.frames;
  } else {
    StartValueRun(run, params[1], params[2], params[0]);
  }
  SetExecutionMode(run, mode);
}

void StopScreenEffect(EffectRun& run) {
  run = EffectRun{};
  DDSetRenderTarget(false);
}

void BeginScreenEffectFrame(const EffectRun& run) { DDSetRenderTarget(run.kind != 0); }

bool StepScreenEffect(EffectRun& run, ScreenPoint heroCentre) {
  Display* display = CurrentDisplay();
  if (run.kind == 0 || !display) return false;
  DDSetRenderTarget(false);
  // Draws before anything moves on, so the first frame shows the start values and the last one is
  // still drawn before the run is cleared.
  DrawScreenEffect(run, &display->EffectPicture(), &display->BackBuffer(), heroCentre);
  if (run.kind == kScreenShakeAcross || run.kind == kScreenShakeUpDown) Shake(run);
  if (run.kind == kScreenBlink) StepBlink(run, run.params[1]);
  if (!AdvanceEffect(run)) return false;
  run = EffectRun{};
  return true;
}

void DrawScreenEffect(const EffectRun& run, DDSURFACEDATA* frame, DDSURFACEDATA* screen, ScreenPoint hero) {
  DDFillAllPal(screen, kBackgroundColour);
  const int32_t* p = run.params;
  const int value = Whole(run.current);
  switch (run.kind) {
    case kScreenMove: {
      const ScreenPoint at = MoveOffset(run);
      DDBlt(screen, at.x, at.y, frame, 0, 0, kScreenWidth, kScreenHeight, false);
      return;
    }
    case kScreenShakeAcross: DDBlt(screen, value, 0, frame, 0, 0, kScreenWidth, kScreenHeight, false); return;
    case kScreenShakeUpDown: DDBlt(screen, 0, value, frame, 0, 0, kScreenWidth, kScreenHeight, false); return;
    case kScreenSplitAcross:
    case kScreenSplitUpDown:
      DDSplit(screen, 0, 0, frame, 0, 0, kScreenWidth, kScreenHeight, p[3], value,
              run.kind == kScreenSplitUpDown, false);
      return;
    case kScreenWaveAcross:
    case kScreenWaveUpDown:
      DDWave(screen, 0, 0, frame, 0, 0, kScreenWidth, kScreenHeight, p[3], p[4], run.current, run.phase,
             run.kind == kScreenWaveUpDown, false);
      return;
    case kScreenRotate:
      DDRotate(screen, kScreenWidth / 2, kScreenHeight / 2, kScreenWidth, kScreenHeight, kScreenWidth / 2,
               kScreenHeight / 2, run.current, frame, 0, 0, false);
      return;
    case kScreenCircle: DDCircle(screen, hero.x, hero.y, value, p[3], frame, false); return;
    case kScreenZoom: DrawZoom(run, frame, screen, hero); return;
    case kScreenLens: DrawLens(run, frame, screen, hero); return;
    case kScreenMosaic:
      DDMosaic(screen, 0, 0, kScreenWidth, kScreenHeight, std::max(value, 1), frame, 0, 0, false);
      return;
    default: DDBlt(screen, 0, 0, frame, 0, 0, kScreenWidth, kScreenHeight, false); return;
  }
}

}  // namespace render
