// Drawing hot paths at 32 and 8 bits: full-screen copies, a stage-like frame
// (four background layers and 500 keyed 32 x 32 sprites) and a fade step.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/drawing.h"

namespace {

using render::DDSURFACEDATA;

// Owns the display for the length of one benchmark: the constructor initialises it, the destructor
// releases it. Shapes are filled by palette index, so the same drawing code serves both depths.
struct Scene {
  DDSURFACEDATA layer, sprites;
  explicit Scene(int depth) {
    // The third value asks for a window at 32 bits and for full screen at 8.
    render::DDInit({false, depth, depth != 32 ? false : true, false});
    render::Palette palette{};
    // Blue wraps at 256, so index 40 becomes (40, 215, 24). Red equals the index, which makes all
    // colours distinct; the transparent colour set below, that of index 0, thus belongs to no
    // other entry.
    for (int i = 0; i < 256; ++i)
      palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
    render::DDSetPalette(palette);
    render::DDSetTransmit(palette[0].r, palette[0].g, palette[0].b);
    // A layer that is about one third transparent, in stripes and blocks.
    render::DDCreateSurface(&layer, 640, 480, 0, true);
    render::DDFillAllPal(&layer, 40);
    for (int y = 0; y < 480; y += 48) render::DDFillPal(&layer, 0, y, 640, 16, 0);
    for (int x = 0; x < 640; x += 96) render::DDFillPal(&layer, x, 0, 16, 480, 0);
    // A sheet of 32 x 32 sprites with transparent corners.
    render::DDCreateSurface(&sprites, 256, 32, 0, true);
    render::DDFillAllPal(&sprites, 0);
    // Each sprite is a 24 x 28 box in its 32 x 32 cell, with 4 transparent columns at each side
    // and 2 rows above and below. Sprite 3 starts at x = 100 in colour 63.
    for (int i = 0; i < 8; ++i) render::DDFillPal(&sprites, i * 32 + 4, 2, 24, 28, 60 + i);
  }
  ~Scene() { render::DDRelease(); }
};

void OpaqueCopy(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) render::DDBlt(render::DDBackBuffer(), 0, 0, &scene.layer, 0, 0, 640, 480, false);
}

void KeyedCopy(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) render::DDBlt(render::DDBackBuffer(), 0, 0, &scene.layer, 0, 0, 640, 480, true);
}

void SpriteFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  int position[500][3];
  // The fixed start value gives the same positions in every run and at both depths. The unsigned
  // arithmetic may wrap, and shifting before the cast keeps the remainders from being negative.
  uint32_t x = 1;
  for (auto& p : position) {
    x = x * 214013 + 2531011;
    // Gives -16 to 655; the first sprite gets 41 % 672 - 16 = 25.
    p[0] = static_cast<int>(x >> 16) % 672 - 16;  // some sprites cross the edges
    x = x * 214013 + 2531011;
    p[1] = static_cast<int>(x >> 16) % 512 - 16;
    p[2] = static_cast<int>(x >> 8) % 8;
  }
  DDSURFACEDATA* back = render::DDBackBuffer();
  // Drawn from back to front: the opaque layer covers the whole screen, so nothing of the last
  // pass shows through, then come three keyed layers, each shifted further, and the sprites on
  // top.
  for (auto _ : state) {
    render::DDBlt(back, 0, 0, &scene.layer, 0, 0, 640, 480, false);
    for (int layer = 1; layer < 4; ++layer)
      render::DDBlt(back, layer * 3, layer * 2, &scene.layer, 0, 0, 640, 480, true);
    for (const auto& p : position) render::DDBlt(back, p[0], p[1], &scene.sprites, p[2] * 32, 0, 32, 32, true);
    benchmark::ClobberMemory();
  }
}

// The picture is copied once, ahead of the loop, so the time is that of the fade calls alone.
void FadeStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  render::DDBlt(render::DDBackBuffer(), 0, 0, &scene.layer, 0, 0, 640, 480, false);
  for (auto _ : state) {
    render::DDFadeOut(10, true);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(OpaqueCopy)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyedCopy)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteFrame)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(FadeStep)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
