// Text drawn in each colour depth and both variants, compared with golden
// images: plain and shadowed text, a text box, through the caches and
// without them (which must give the same picture).

#include <gtest/gtest.h>

#include "platform/text.h"
#include "render/drawing.h"
#include "render/text/font.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;
using render::DisplayMode;

// Every depth, and the Direct3D variant at 32 bits.
std::vector<render_test::ModeCase> Modes() {
  std::vector<render_test::ModeCase> modes(std::begin(render_test::kDepthModes), std::end(render_test::kDepthModes));
  modes.push_back({"x8r8g8b8_d3d", {true, 32, true, false}});
  return modes;
}

render::FontSettings Settings(int cellWidth, int cellHeight, bool useCache) {
  render::FontSettings s;
  s.face = platform::Sjis("ＭＳ ゴシック");
  s.cellWidth = cellWidth, s.cellHeight = cellHeight;
  s.colourIndex = 17;
  s.useCache = useCache;
  return s;
}

// A 200 x 64 canvas: a shadowed two-line text in the 16-dot cells (one
// character outside the pre-cached set), a plain 10-dot line partly off the
// right edge, and a text box.
std::vector<uint32_t> DrawScene(bool useCache) {
  DDSURFACEDATA canvas;
  EXPECT_TRUE(render::DDCreateSurface(&canvas, 200, 64, 0, false));
  render::DDFillAllPal(&canvas, 19);
  render::DDFillPal(&canvas, 0, 40, 200, 24, 18);
  render::Font shadowed, small;
  render::FontSettings s16 = Settings(16, 16, useCache);
  s16.decoration = {render::FontDecoration::Kind::Shadow, 1, 1, {0, 0, 0}, true};
  s16.centreHalfWidth = true;
  EXPECT_TRUE(shadowed.CreateFont(s16));
  EXPECT_TRUE(small.CreateFont(Settings(9, 10, useCache)));
  shadowed.DrawText(&canvas, 2, 2, platform::Sjis("Qz あア漢\n12:ok"));
  small.DrawText(&canvas, 140, 4, "FPS60(16)");
  small.DrawTextWindow(&canvas, 4, 46, platform::Sjis("Box 箱"));
  shadowed.DrawText(&canvas, 100, 44, "x", /*noDecoration=*/true);
  return render_test::Shown(canvas);
}

TEST(TextGolden, TextInEveryDepthAndVariant) {
  render_test::GameFolder folder;
  for (const auto& c : Modes()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(render::DDInit(c.mode));
    render::DDSetPalette(render_test::TestPalette());
    render::Rgb key = render_test::TestPalette()[0];
    render::DDSetTransmit(key.r, key.g, key.b);
    std::vector<uint32_t> cached = DrawScene(true);
    render_test::ExpectGolden(std::string("text_") + c.name, 200, 64, cached);
    EXPECT_EQ(DrawScene(false), cached);
    render::DDRelease();
  }
}

}  // namespace
