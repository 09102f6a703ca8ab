#pragma once
// The character effects: how one character's picture is drawn while an effect
// runs on it. The run state is the common EffectRun; the character holds it
// and the stage view draws the character through it in place of the plain
// copy.

#include <cstdint>

#include "render/effect_run.h"
#include "render/picture.h"

namespace render {

enum CharaEffectKind : int16_t {
  kCharaBurst = 1,     // four quarters flying apart
  kCharaSplitAcross,   // rows shifted sideways
  kCharaSplitUpDown,   // columns shifted up and down
  kCharaWaveAcross,
  kCharaWaveUpDown,
  kCharaBlink,
  kCharaRotateFast,    // a scaled character rotated unscaled, then stretched
  kCharaRotatePrecise, // a scaled character stretched, then rotated
  kCharaCardTurn,      // turning about the vertical axis
  kCharaCircle,
  kCharaZoom,
  kCharaLens,
  kCharaColourChange,
  kCharaTranslucent,
  kCharaMosaic,
  kCharaBlur,
};

// Starts an effect of `kind` with its stored parameters (the execution time
// first, in tenths of a second). An unknown kind leaves `run` empty.
void StartCharaEffect(EffectRun& run, int kind, const int32_t (&params)[5], int32_t repeat, int32_t mode);

// One frame of a running effect; true when it has finished (`run` is then
// empty). An empty run stays empty.
bool StepCharaEffect(EffectRun& run);

// The character's picture: a cell of a sheet, drawn `scale` times its size.
struct CharaCell {
  DDSURFACEDATA* sheet = nullptr;
  int srcX = 0, srcY = 0, width = 0, height = 0;
  int scale = 1;
};

// The pictures the effects draw through, kept between frames by their owner.
struct CharaEffectWork {
  CharaEffectWork() = default;
  ~CharaEffectWork();
  CharaEffectWork(const CharaEffectWork&) = delete;
  CharaEffectWork& operator=(const CharaEffectWork&) = delete;
  void Release();

  DDSURFACEDATA scaled;   // the cell at its drawn size
  DDSURFACEDATA scratch;  // an effect's intermediate picture
};

// Draws the character whose box's top-left corner is at (x, y) of `target`
// as the effect shows it now; an empty run draws the plain keyed copy.
void DrawCharaEffect(const EffectRun& run, DDSURFACEDATA* target, int x, int y, const CharaCell& cell,
                     CharaEffectWork& work);

}  // namespace render
