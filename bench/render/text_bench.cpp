// Drawing a typical 40-character line of text with the 16-dot system font
// cells, through the glyph caches and rendering every glyph.

#include <benchmark/benchmark.h>

#include "platform/text.h"
#include "render/display.h"
#include "render/text/font.h"

namespace {

void DrawLine(benchmark::State& state) {
  render::DDInit({false, 32, true, false});
  render::Palette palette{};
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
  render::DDSetPalette(palette);
  render::DDSetTransmit(0, 0, 0);
  {
    render::Font font;
    render::FontSettings s;
    s.face = platform::Sjis("ＭＳ Ｐゴシック");
    s.cellWidth = s.cellHeight = 16;
    s.colourIndex = 255;
    s.decoration = {render::FontDecoration::Kind::Shadow, 1, 1, {0, 0, 0}, true};
    s.useCache = state.range(0) != 0;
    font.CreateFont(s);
    // 40 characters: half-width, kana and one kanji, as a caption line has.
    const std::string line = platform::Sjis("ステージ1 スタート！ SCORE 0012345 HP 100 残り時間 99");
    for (auto _ : state) font.DrawText(render::DDBackBuffer(), 0, 200, line);
    state.SetLabel(s.useCache ? "cached" : "rendered");
  }
  render::DDRelease();
}
BENCHMARK(DrawLine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
