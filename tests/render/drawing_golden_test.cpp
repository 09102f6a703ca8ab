// Drawing compared with golden images: keyed copies clipped at every edge in
// each colour depth, the colour-key rule of each depth, stretching, blend
// modes, fills and fades.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "render/drawing.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;
using render::DisplayMode;

const auto& kDepths = render_test::kDepthModes;

void StartDisplay(const DisplayMode& mode) {
  ASSERT_TRUE(render::DDInit(mode));
  render::DDSetPalette(render_test::TestPalette());
  render::Rgb key = render_test::TestPalette()[0];
  render::DDSetTransmit(key.r, key.g, key.b);
}

// A 12 x 10 keyed sprite: transparent border, a red body, a white core and an
// opaque black top-left pixel.
void MakeSprite(DDSURFACEDATA& sprite) {
  ASSERT_TRUE(render::DDCreateSurface(&sprite, 12, 10, 0, true));
  render::DDFillAllPal(&sprite, 0);
  render::DDFillPal(&sprite, 2, 2, 8, 6, 18);
  render::DDFillPal(&sprite, 4, 4, 4, 2, 17);
  render::DDFillPal(&sprite, 0, 0, 1, 1, 16);
}

TEST(DrawingGolden, KeyedCopiesClippedAtEveryEdge) {
  for (const auto& c : kDepths) {
    SCOPED_TRACE(c.name);
    StartDisplay(c.mode);
    DDSURFACEDATA canvas, sprite;
    ASSERT_TRUE(render::DDCreateSurface(&canvas, 40, 30, 0, false));
    render::DDFillAllPal(&canvas, 19);
    render::DDFillPal(&canvas, -5, 12, 20, 3, 20);  // a fill clipped on the left
    MakeSprite(sprite);
    const int at[][2] = {{-5, -4}, {33, -3}, {-4, 25}, {34, 24}, {14, 10}};
    for (auto [x, y] : at) render::DDBlt(&canvas, x, y, &sprite, 0, 0, 12, 10, true);
    render::DDBlt(&canvas, 24, 8, &sprite, -3, -2, 12, 10, true);  // source rectangle partly outside
    render::DDBlt(&canvas, 2, 12, &sprite, 2, 2, 8, 6, false);      // unkeyed
    render_test::ExpectGolden(std::string("keyed_clip_") + c.name, 40, 30, render_test::Shown(canvas));
    render::DDRelease();
  }
}

TEST(DrawingGolden, ColourKeyMatchesTheConvertedColourOfEachDepth) {
  // Greens around the key (0, 177, 0): which of them are transparent depends
  // on how the depth stores colours, and must be the same set the key itself
  // converts to.
  render_test::GameFolder folder;
  render_test::BmpLayout s;
  s.width = 8, s.height = 1, s.bits = 24;
  s.pixels = {0x00B100, 0x00B000, 0x00B200, 0x00B400, 0x00AD00, 0x04B100, 0x0000B1, 0x00B101};
  folder.Write("k.bmp", render_test::BuildBmp(s));
  for (const auto& c : kDepths) {
    SCOPED_TRACE(c.name);
    StartDisplay(c.mode);
    DDSURFACEDATA canvas, picture;
    ASSERT_TRUE(render::DDCreateSurface(&canvas, 8, 1, 0, false));
    render::DDFillAllPal(&canvas, 17);
    ASSERT_EQ(render::DDCreateSurfaceFromFile(&picture, "k.bmp", 0, true, false, false, false), 0);
    render::DDBlt(&canvas, 0, 0, &picture, 0, 0, 8, 1, true);
    auto shown = render_test::Shown(canvas);
    EXPECT_EQ(shown[0], 0xFFFFFFFFu);  // the key colour itself never shows
    EXPECT_NE(shown[6], 0xFFFFFFFFu);  // a blue of the same value is no key
    render_test::ExpectGolden(std::string("colour_key_") + c.name, 8, 1, shown);
    render::DDRelease();
  }
}

TEST(DrawingGolden, Stretching) {
  struct Case {
    const char* name;
    bool direct3D;
    int filter;
  } cases[] = {{"stretch_nearest", false, 2}, {"stretch_point_d3d", true, 1}, {"stretch_smooth_d3d", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartDisplay({c.direct3D, 32, true, false});
    render::DDSetFilterMode(c.filter);
    DDSURFACEDATA canvas, sprite;
    ASSERT_TRUE(render::DDCreateSurface(&canvas, 48, 32, 0, false));
    render::DDFillAllPal(&canvas, 19);
    MakeSprite(sprite);
    render::DDBltStretch(&canvas, 1, 1, 30, 25, &sprite, 0, 0, 12, 10, true);   // enlarged
    render::DDBltStretch(&canvas, 33, 2, 6, 5, &sprite, 0, 0, 12, 10, true);    // reduced
    render::DDBltStretch(&canvas, 36, 20, 24, 20, &sprite, 0, 0, 12, 10, false);  // clipped, unkeyed
    render_test::ExpectGolden(c.name, 48, 32, render_test::Shown(canvas));
    render::DDRelease();
  }
}

TEST(DrawingGolden, StretchingAtTheIntLimitsDrawsOnlyWhatIsInside) {
  const int kMin = INT32_MIN, kMax = INT32_MAX;
  struct Case {
    const char* name;
    int x, y, w, h, sx, sy, sw, sh;
    bool drawsNearest, drawsSmooth;  // some of the sprite lands on the canvas
  };
  // Smooth sampling holds positions beyond the source at its edge pixels.
  const Case cases[] = {
      {"destination ends left of the canvas", kMin, kMin, kMax, kMax, 0, 0, 12, 10, false, false},
      {"huge source rectangle", 0, 0, 40, 30, 0, 0, kMax, kMax, false, true},
      {"source rectangle ending left of the sprite", 0, 0, 40, 30, kMin, kMin, kMax, kMax, false, false},
      {"both huge, nearly one to one", kMin + 20, kMin + 20, kMax - 1, kMax - 1, kMin + 20, kMin + 20, kMax, kMax,
       true, true},
  };
  for (bool direct3D : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (direct3D ? ", smooth" : ", nearest"));
      StartDisplay({direct3D, 32, true, false});
      render::DDSetFilterMode(2);
      DDSURFACEDATA canvas, sprite;
      ASSERT_TRUE(render::DDCreateSurface(&canvas, 48, 32, 0, false));
      render::DDFillAllPal(&canvas, 19);
      MakeSprite(sprite);
      const std::vector<uint32_t> before = render_test::Shown(canvas);
      render::DDBltStretch(&canvas, c.x, c.y, c.w, c.h, &sprite, c.sx, c.sy, c.sw, c.sh, false);
      EXPECT_EQ(render_test::Shown(canvas) != before, direct3D ? c.drawsSmooth : c.drawsNearest);
      render::DDRelease();
    }
  }
}

TEST(DrawingGolden, BlendModesOfTheDirect3DVariant) {
  StartDisplay({true, 32, true, false});
  render::DDSetFilterMode(1);
  DDSURFACEDATA canvas, sprite;
  ASSERT_TRUE(render::DDCreateSurface(&canvas, 60, 20, 0, false));
  render::DDFillAllPal(&canvas, 19);
  render::DDFillPal(&canvas, 0, 10, 60, 10, 20);
  MakeSprite(sprite);
  // Modes 2..10 with one draw colour, then the default mode at half alpha.
  render::DDSetDrawColour(0xFFC86432);
  for (int mode = 2; mode <= 10; ++mode) {
    int cell = mode - 2;
    render::DDBltEx(&canvas, (cell % 5) * 12, (cell / 5) * 10, 12, 10, &sprite, 0, 0, 12, 10, true, -1, mode);
  }
  render::DDResetDrawColour();
  render::DDBltEx(&canvas, 48, 10, 12, 10, &sprite, 0, 0, 12, 10, true, 128, 4);
  EXPECT_EQ(render::CurrentDisplay()->drawState.alpha, -1);  // DDBltEx leaves the defaults behind
  EXPECT_EQ(render::CurrentDisplay()->drawState.blend, 4);
  render_test::ExpectGolden("blend_modes", 60, 20, render_test::Shown(canvas));
  render::DDRelease();

  // The DirectDraw variant ignores the draw state.
  StartDisplay({false, 32, true, false});
  DDSURFACEDATA plain, withState, sprite2;
  ASSERT_TRUE(render::DDCreateSurface(&plain, 12, 10, 0, false));
  ASSERT_TRUE(render::DDCreateSurface(&withState, 12, 10, 0, false));
  MakeSprite(sprite2);
  render::DDBlt(&plain, 0, 0, &sprite2, 0, 0, 12, 10, true);
  render::DDBltEx(&withState, 0, 0, 12, 10, &sprite2, 0, 0, 12, 10, true, 50, 7);
  EXPECT_EQ(render_test::Shown(plain), render_test::Shown(withState));
  render::DDRelease();
}

TEST(Fades, SpeedDecidesTheStepThatFinishes) {
  struct Case {
    int speed;
    int finishingCall;
  } cases[] = {{90, 1}, {200, 1}, {30, 3}, {10, 9}, {7, 13}};
  for (const auto& c : cases) {
    for (bool in : {true, false}) {
      SCOPED_TRACE(testing::Message() << "speed " << c.speed << (in ? " in" : " out"));
      StartDisplay({false, 32, true, false});
      int call = 0;
      do ++call; while (!(in ? render::DDFadeIn(c.speed, false) : render::DDFadeOut(c.speed, false)) && call < 100);
      EXPECT_EQ(call, c.finishingCall);
      EXPECT_EQ(render::CurrentDisplay()->fadeAngle, 0);  // ready for the next fade
      render::DDRelease();
    }
  }
}

TEST(Fades, EndStatesAndOneStepInEachDepth) {
  for (const auto& c : kDepths) {
    SCOPED_TRACE(c.name);
    StartDisplay(c.mode);
    auto* display = render::CurrentDisplay();
    auto paint = [&] {
      for (int i = 0; i < 4; ++i) render::DDFillPal(render::DDBackBuffer(), i * 8, 0, 8, 16, 16 + i + (i == 0 ? 4 : 0));
    };
    auto frame = [&] {
      const uint32_t* f = display->ComposeFrame();
      return render_test::Crop(std::vector<uint32_t>(f, f + 640 * 480), 640, 0, 0, 32, 16);
    };
    paint();
    auto full = frame();
    // Speed 90 finishes at once: a fade-in shows the full picture, a fade-out black.
    EXPECT_TRUE(render::DDFadeIn(90, false));
    EXPECT_EQ(frame(), full);
    EXPECT_TRUE(render::DDFadeOut(90, false));
    EXPECT_EQ(frame(), std::vector<uint32_t>(32 * 16, 0xFF000000u));
    // One step of 30 degrees out: half of the brightness remains.
    render::DDSetPalette(render_test::TestPalette());
    paint();
    EXPECT_FALSE(render::DDFadeOut(30, false));
    render_test::ExpectGolden(std::string("fade_out_30_") + c.name, 32, 16, frame());
    // `restart` begins again from the start of the fade.
    EXPECT_FALSE(render::DDFadeOut(60, true));
    render::DDRelease();
  }
}

}  // namespace
