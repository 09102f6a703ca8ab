// How each character effect draws the character's picture. Most kinds work
// on the cell drawn at its displayed size into a work picture; the ones that
// cut out a shape (circle, lens) go through a second work picture so that
// what they leave transparent stays transparent on the target.

#include <algorithm>
#include <cmath>

#include "render/blend_routines.h"
#include "render/chara_effect.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/effect_routines.h"

namespace render {
namespace {

// A double as a drawing amount, far values kept well inside int.
int Whole(double value) { return static_cast<int>(std::clamp(std::trunc(value), -1e7, 1e7)); }

// Makes `picture` a keyed width x height picture filled with the transparent
// colour; false when it cannot be had.
bool ClearedWorkPicture(DDSURFACEDATA& picture, int width, int height) {
  const Display* display = CurrentDisplay();
  if (!display) return false;
  if (!picture.Valid() || picture.width != width || picture.height != height ||
      picture.lpDT->colourKey != display->keyPixel) {
    DDReleaseSurface(&picture);
    if (!DDCreateSurface(&picture, width, height, DTMEMORYTYPE_SYSTEM, true)) return false;
  }
  DDFillPixel(&picture, 0, 0, width, height, display->keyPixel);
  return true;
}

// The cell at its displayed size in work.scaled.
bool DrawScaled(const CharaCell& cell, CharaEffectWork& work, int width, int height) {
  if (!ClearedWorkPicture(work.scaled, width, height)) return false;
  if (cell.scale == 1)
    DDBlt(&work.scaled, 0, 0, cell.sheet, cell.srcX, cell.srcY, cell.width, cell.height, true);
  else
    DDBltStretch(&work.scaled, 0, 0, width, height, cell.sheet, cell.srcX, cell.srcY, cell.width, cell.height, true);
  return true;
}

void DrawBurst(DDSURFACEDATA* target, int x, int y, DDSURFACEDATA* scaled, int w, int h, int spread) {
  const int halfW = w / 2, halfH = h / 2;
  DDBlt(target, x - spread, y - spread, scaled, 0, 0, halfW, halfH, true);
  DDBlt(target, x + halfW + spread, y - spread, scaled, halfW, 0, w - halfW, halfH, true);
  DDBlt(target, x - spread, y + halfH + spread, scaled, 0, halfH, halfW, h - halfH, true);
  DDBlt(target, x + halfW + spread, y + halfH + spread, scaled, halfW, halfH, w - halfW, h - halfH, true);
}

// The unscaled cell rotated into a picture that holds every angle, then
// stretched over the character's centre.
void DrawRotatedThenStretched(const EffectRun& run, DDSURFACEDATA* target, int x, int y, const CharaCell& cell,
                              CharaEffectWork& work, int w, int h) {
  const int side = static_cast<int>(std::ceil(std::sqrt(2.0) * std::max(cell.width, cell.height))) + 1;
  if (!ClearedWorkPicture(work.scratch, side, side)) return;
  DDRotate(&work.scratch, side / 2, side / 2, cell.width, cell.height, cell.width / 2, cell.height / 2, run.current,
           cell.sheet, cell.srcX, cell.srcY, true);
  const int drawn = side * cell.scale;
  DDBltStretch(target, x + w / 2 - drawn / 2, y + h / 2 - drawn / 2, drawn, drawn, &work.scratch, 0, 0, side, side,
               true);
}

// A card turn about the vertical axis: the picture squeezed from both sides,
// showing its back (the mirrored picture) on every other half turn.
void DrawCardTurn(const EffectRun& run, DDSURFACEDATA* target, int x, int y, CharaEffectWork& work, int w, int h) {
  const int64_t u = std::max(w / 2, 1);
  const int64_t r = std::max<int64_t>(Whole(run.current), 0);
  const int64_t v = (r / u) % 2 == 0 ? r % u : u - r % u - 1;
  const int64_t squeezed = w - 2 * v;
  if (squeezed <= 0) return;
  DDSURFACEDATA* face = &work.scaled;
  if ((r + u) / w % 2 == 1) {
    if (!ClearedWorkPicture(work.scratch, w, h)) return;
    for (int column = 0; column < w; ++column) DDBlt(&work.scratch, w - 1 - column, 0, face, column, 0, 1, h, false);
    face = &work.scratch;
  }
  DDBltStretch(target, x + static_cast<int>(v), y, static_cast<int>(squeezed), h, face, 0, 0, w, h, true);
}

void DrawLens(const EffectRun& run, DDSURFACEDATA* target, int x, int y, CharaEffectWork& work, int w, int h,
              int scale) {
  if (!ClearedWorkPicture(work.scratch, w, h)) return;
  const int64_t cx = w / 2 + int64_t{run.params[3]} * scale, cy = h / 2 + int64_t{run.params[4]} * scale;
  // The radius reaches the box's farthest corner from the centre.
  const int64_t fx = cx >= w / 2 ? cx : w - cx, fy = cy >= h / 2 ? cy : h - cy;
  const int radius = Whole(std::sqrt(2.0) * static_cast<double>(std::max(fx, fy)));
  const int distance = Whole(run.current * scale);
  DDLens(&work.scratch, static_cast<int>(cx), static_cast<int>(cy), radius, distance, &work.scaled,
         static_cast<int>(cx), static_cast<int>(cy), true);
  DDBlt(target, x, y, &work.scratch, 0, 0, w, h, true);
}

void DrawCircle(const EffectRun& run, DDSURFACEDATA* target, int x, int y, CharaEffectWork& work, int w, int h,
                int scale) {
  if (!ClearedWorkPicture(work.scratch, w, h)) return;
  DDCircle(&work.scratch, w / 2, h / 2, Whole(run.current * scale), std::max(run.params[3], 1) * scale, &work.scaled,
           false);
  DDBlt(target, x, y, &work.scratch, 0, 0, w, h, true);
}

void DrawZoom(const EffectRun& run, DDSURFACEDATA* target, int x, int y, const CharaCell& cell, int w, int h) {
  const double grow = run.current - 32;
  const int e = cell.scale == 1 ? Whole(grow) : Whole(std::floor(grow * cell.scale)) / 2;
  if (w + e <= 0 || h + e <= 0) return;
  DDBltStretch(target, x - e / 2, y - e / 2, w + e, h + e, cell.sheet, cell.srcX, cell.srcY, cell.width, cell.height,
               true);
}

}  // namespace

CharaEffectWork::~CharaEffectWork() { Release(); }

void CharaEffectWork::Release() {
  DDReleaseSurface(&scaled);
  DDReleaseSurface(&scratch);
}

void DrawCharaEffect(const EffectRun& run, DDSURFACEDATA* target, int x, int y, const CharaCell& cell,
                     CharaEffectWork& work) {
  const Display* display = CurrentDisplay();
  if (!display || !cell.sheet || cell.width <= 0 || cell.height <= 0) return;
  const int scale = std::max(cell.scale, 1);
  const int w = cell.width * scale, h = cell.height * scale;
  if (run.kind == 0) {
    DDBltStretch(target, x, y, w, h, cell.sheet, cell.srcX, cell.srcY, cell.width, cell.height, true);
    return;
  }
  if (run.kind == kCharaZoom) return DrawZoom(run, target, x, y, cell, w, h);
  if ((run.kind == kCharaBlink || run.kind == kCharaTranslucent) && run.toggle) return;
  if (run.kind == kCharaRotateFast && scale > 1 && !display->direct3D())
    return DrawRotatedThenStretched(run, target, x, y, cell, work, w, h);
  if (!DrawScaled(cell, work, w, h)) return;
  DDSURFACEDATA* scaled = &work.scaled;
  const int32_t* p = run.params;
  const int value = Whole(run.current);
  switch (run.kind) {
    case kCharaBurst: DrawBurst(target, x, y, scaled, w, h, Whole(run.current * scale)); return;
    case kCharaSplitAcross:
    case kCharaSplitUpDown:
      DDSplit(target, x, y, scaled, 0, 0, w, h, p[3], value, run.kind == kCharaSplitUpDown, true);
      return;
    case kCharaWaveAcross:
    case kCharaWaveUpDown:
      DDWave(target, x, y, scaled, 0, 0, w, h, p[3], p[4], run.current, run.phase, run.kind == kCharaWaveUpDown,
             true);
      return;
    case kCharaRotateFast:
    case kCharaRotatePrecise:
      DDRotate(target, x + w / 2, y + h / 2, w, h, w / 2, h / 2, run.current, scaled, 0, 0, true);
      return;
    case kCharaCardTurn: DrawCardTurn(run, target, x, y, work, w, h); return;
    case kCharaCircle: DrawCircle(run, target, x, y, work, w, h, scale); return;
    case kCharaLens: DrawLens(run, target, x, y, work, w, h, scale); return;
    case kCharaColourChange: DDColorChange(target, x, y, w, h, scaled, 0, 0, true, p[3], value); return;
    case kCharaTranslucent: DDTranslucent(target, x, y, w, h, scaled, 0, 0, true, 128); return;
    case kCharaMosaic: DDMosaic(target, x, y, w, h, std::max(value, 1), scaled, 0, 0, true); return;
    case kCharaBlur:
      // Blurring mixes colours a palette may not have; at 8 bits the
      // character is tinted towards entry 31 instead.
      if (display->format() == PixelFormat::Index8)
        DDColorChange(target, x, y, w, h, scaled, 0, 0, true, 31, value);
      else
        DDBlur(target, x, y, w, h, value, value, scaled, 0, 0, true);
      return;
    default: DDBlt(target, x, y, scaled, 0, 0, w, h, true); return;
  }
}

}  // namespace render
