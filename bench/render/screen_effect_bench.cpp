// Each whole-screen effect drawn over a full 640 x 480 frame at 32 and 8
// bits, with the editor's default parameters, halfway through its run; and
// the screen colour's tint at 32 bits (Direct3D variant) and 8 bits (palette).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/drawing.h"
#include "render/screen_colour.h"
#include "render/screen_effect.h"

namespace {

using render::DDSURFACEDATA;

struct Defaults {
  int kind;
  int32_t params[5];
};

// Looked up by kind - 1, so the rows must follow the numbering of the kinds from 1 without a gap.
// Values left out are zero: the blink row is {10, 10, 0, 0, 0}.
const Defaults kDefaults[] = {
    {render::kScreenMove, {10, 0, 0, 640, 0}},      {render::kScreenShakeAcross, {10, 4, 4}},
    {render::kScreenShakeUpDown, {10, 4, 4}},        {render::kScreenSplitAcross, {10, 0, 640, 15}},
    {render::kScreenSplitUpDown, {10, 0, 480, 20}},  {render::kScreenWaveAcross, {10, 0, 640, 4, 8}},
    {render::kScreenWaveUpDown, {10, 0, 480, 4, 10}}, {render::kScreenBlink, {10, 10}},
    {render::kScreenRotate, {10, 0, 1440}},          {render::kScreenCircle, {10, 640, 0, 8}},
    {render::kScreenZoom, {10, 640, 1280}},          {render::kScreenLens, {10, 1500, 5, 0, 0}},
    {render::kScreenMosaic, {10, 1, 60}},
};

// Fills the effect picture, which the effects take as their source. The palette is set first
// because the tiles are drawn by palette index.
struct Screen {
  explicit Screen(int depth, bool direct3D = false) {
    render::DDInit({direct3D, depth, true, false});
    render::Palette palette{};
    for (int i = 0; i < 256; ++i)
      palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
    render::DDSetPalette(palette);
    DDSURFACEDATA* frame = &render::CurrentDisplay()->EffectPicture();
    // Colours rise by 1 per tile to the right and by 2 per tile down, so neighbouring tiles
    // differ: the tile at (32, 16) gets 20 + 2 + 2 = 24.
    for (int y = 0; y < 480; y += 16)
      for (int x = 0; x < 640; x += 16) render::DDFillPal(frame, x, y, 16, 16, 20 + (x / 16 + y / 8) % 200);
  }
  ~Screen() { render::DDRelease(); }
};

void ScreenEffect(benchmark::State& state) {
  const Defaults& effect = kDefaults[state.range(1) - 1];
  Screen screen(static_cast<int>(state.range(0)));
  render::EffectRun run;
  render::StartScreenEffect(run, effect.kind, effect.params, 0);
  // Halfway through the run.
  for (int frame = 0; frame < 30; ++frame) render::AdvanceEffect(run);
  render::DDSetRenderTarget(false);
  DDSURFACEDATA* frame = &render::CurrentDisplay()->EffectPicture();
  // The last argument, {320, 240}, is the middle of the 640 x 480 screen.
  for (auto _ : state) render::DrawScreenEffect(run, frame, render::DDBackBuffer(), {320, 240});
}

void ScreenColourTint(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  // Direct3D is asked for at 32 bits only; at 8 bits the flag is false and the tint goes by the
  // palette.
  Screen screen(depth, depth != 8);
  render::ScreenColour tint;
  render::SetScreenColour(tint, {255, 0, 0, 50, false, 0, false, 0});
  for (auto _ : state) render::DrawScreenColour(tint, true);
}

// Pairs each depth with each kind. The order matters: ScreenEffect reads the depth from range(0)
// and the kind from range(1). A kind added after kScreenMosaic needs a new upper bound here and
// its own row in kDefaults.
void EffectArguments(benchmark::internal::Benchmark* b) {
  for (int depth : {32, 8})
    for (int kind = render::kScreenMove; kind <= render::kScreenMosaic; ++kind) b->Args({depth, kind});
  b->ArgNames({"bits", "kind"});
}

BENCHMARK(ScreenEffect)->Apply(EffectArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenColourTint)->Arg(32)->Arg(8)->ArgName("bits")->Unit(benchmark::kMicrosecond);

}  // namespace
