// The pixel routines of the screen effects compared with golden images at 32
// and 8 bits: a small patterned picture split, waved, made a mosaic, rotated,
// cut to a disc and seen through a lens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/drawing.h"
#include "render/effect_routines.h"
#include "render_test_util.h"

namespace {

using render::DDSURFACEDATA;

constexpr int kCanvasWidth = 48, kCanvasHeight = 38;
constexpr int kPictureWidth = 40, kPictureHeight = 30;

void StartDisplay(const render::DisplayMode& mode) {
  ASSERT_TRUE(render::DDInit(mode));
  render::DDSetPalette(render_test::TestPalette());
  render::Rgb key = render_test::TestPalette()[0];
  render::DDSetTransmit(key.r, key.g, key.b);
}

// Diagonal stripes of eight colours, a white cross through the middle and a
// black top-left corner, so that any shift, turn or scale shows.
void MakePicture(DDSURFACEDATA& picture) {
  ASSERT_TRUE(render::DDCreateSurface(&picture, kPictureWidth, kPictureHeight, 0, false));
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) render::DDFillPal(&picture, x, y, 1, 1, 20 + (x / 3 + y / 2) % 8);
  render::DDFillPal(&picture, 0, 14, kPictureWidth, 2, 17);
  render::DDFillPal(&picture, 19, 0, 2, kPictureHeight, 17);
  render::DDFillPal(&picture, 0, 0, 5, 4, 16);
}

struct RoutineCase {
  const char* name;
  std::function<void(DDSURFACEDATA* canvas, DDSURFACEDATA* picture)> draw;
};

const RoutineCase kRoutines[] = {
    {"split_rows", [](auto* c, auto* p) { render::DDSplit(c, 4, 4, p, 0, 0, 40, 30, 4, 3, false, false); }},
    {"split_columns", [](auto* c, auto* p) { render::DDSplit(c, 4, 4, p, 0, 0, 40, 30, 6, 2, true, false); }},
    {"wave_rows", [](auto* c, auto* p) { render::DDWave(c, 4, 4, p, 0, 0, 40, 30, 2, 3, 4.0, 30, false, false); }},
    {"wave_columns", [](auto* c, auto* p) { render::DDWave(c, 4, 4, p, 0, 0, 40, 30, 3, 1, 3.0, 0, true, false); }},
    // Blocks counted from the rectangle's corner, which lies outside the canvas.
    {"mosaic_5", [](auto* c, auto* p) { render::DDMosaic(c, -3, 4, 43, 30, 5, p, -3, 0, false); }},
    {"rotate_30", [](auto* c, auto* p) { render::DDRotate(c, 24, 19, 40, 30, 20, 15, 30.0, p, 0, 0, false); }},
    {"circle_r13_b3", [](auto* c, auto* p) { render::DDCircle(c, 20, 15, 13, 3, p, false); }},
    {"lens_r14_d10", [](auto* c, auto* p) { render::DDLens(c, 24, 19, 14, 10, p, 20, 15, false); }},
};

TEST(EffectRoutinesGolden, EachRoutineAt32And8Bits) {
  for (const auto& depth : render_test::kDepthModes) {
    const std::string depthName = depth.name;
    if (depthName != "x8r8g8b8" && depthName != "p8") continue;
    for (const RoutineCase& c : kRoutines) {
      SCOPED_TRACE(c.name + (" " + depthName));
      StartDisplay(depth.mode);
      DDSURFACEDATA canvas, picture;
      ASSERT_TRUE(render::DDCreateSurface(&canvas, kCanvasWidth, kCanvasHeight, 0, false));
      render::DDFillAllPal(&canvas, 19);
      MakePicture(picture);
      c.draw(&canvas, &picture);
      render_test::ExpectGolden(std::string("effect_") + c.name + "_" + depthName, kCanvasWidth, kCanvasHeight,
                                render_test::Shown(canvas));
      render::DDRelease();
    }
  }
}

TEST(EffectRoutines, MosaicAveragesAt16And32BitsAndTakesTheCornerAt8) {
  for (const auto& depth : render_test::kDepthModes) {
    SCOPED_TRACE(depth.name);
    StartDisplay(depth.mode);
    DDSURFACEDATA picture, canvas;
    // One 2 x 2 block: black, white, black, white.
    ASSERT_TRUE(render::DDCreateSurface(&picture, 2, 2, 0, false));
    ASSERT_TRUE(render::DDCreateSurface(&canvas, 2, 2, 0, false));
    render::DDFillPal(&picture, 0, 0, 1, 2, 16);
    render::DDFillPal(&picture, 1, 0, 1, 2, 17);
    render::DDMosaic(&canvas, 0, 0, 2, 2, 2, &picture, 0, 0, false);
    const auto shown = render_test::Shown(canvas);
    const bool indexed = std::string(depth.name) == "p8";
    for (uint32_t p : shown) {
      EXPECT_EQ(p, shown[0]) << "one colour over the whole block";
      const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
      if (indexed) {
        EXPECT_EQ(p & 0xFFFFFF, 0u) << "the block's top-left pixel";
      } else {
        // The mean of black and white: exactly 127 at 32 bits, the nearest
        // step at 16 bits.
        for (uint32_t channel : {r, g, b}) {
          EXPECT_GE(channel, 0x78u);
          EXPECT_LE(channel, 0x84u);
        }
        if (std::string(depth.name) == "x8r8g8b8") EXPECT_EQ(p & 0xFFFFFF, 0x7F7F7Fu);
      }
    }
    render::DDRelease();
  }
}

TEST(EffectRoutines, KeyedPixelsStayOutOfEveryRoutine) {
  // A keyed picture that is transparent but for one red pixel: the routines
  // that skip keyed pixels leave the canvas's blue everywhere else.
  struct Case {
    const char* name;
    std::function<void(DDSURFACEDATA*, DDSURFACEDATA*)> draw;
  } cases[] = {
      {"split", [](auto* c, auto* p) { render::DDSplit(c, 0, 0, p, 0, 0, 8, 8, 2, 1, false, true); }},
      {"wave", [](auto* c, auto* p) { render::DDWave(c, 0, 0, p, 0, 0, 8, 8, 2, 2, 2.0, 0, false, true); }},
      {"mosaic", [](auto* c, auto* p) { render::DDMosaic(c, 0, 0, 8, 8, 2, p, 0, 0, true); }},
      {"rotate", [](auto* c, auto* p) { render::DDRotate(c, 4, 4, 8, 8, 4, 4, 90.0, p, 0, 0, true); }},
      {"circle", [](auto* c, auto* p) { render::DDCircle(c, 4, 4, 4, 1, p, true); }},
  };
  for (const auto& depth : render_test::kDepthModes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << depth.name);
      StartDisplay(depth.mode);
      DDSURFACEDATA picture, canvas;
      ASSERT_TRUE(render::DDCreateSurface(&picture, 8, 8, 0, true));
      ASSERT_TRUE(render::DDCreateSurface(&canvas, 8, 8, 0, false));
      render::DDFillAllPal(&picture, 0);
      render::DDFillPal(&picture, 4, 4, 1, 1, 18);
      render::DDFillAllPal(&canvas, 19);
      c.draw(&canvas, &picture);
      const auto shown = render_test::Shown(canvas);
      const uint32_t blue = shown[0] & 0xFFFFFF;
      int other = 0;
      for (uint32_t p : shown) other += (p & 0xFFFFFF) != blue;
      EXPECT_LE(other, 4) << "transparent pixels were drawn";
      EXPECT_GE(other, 1) << "the opaque pixel was lost";
      render::DDRelease();
    }
  }
}

TEST(EffectRoutines, LensDistanceDecidesTheMagnification) {
  // Distance 0 samples the centre pixel everywhere but where z is 0; a huge
  // distance leaves the picture nearly as it is (offsets are rounded by
  // adding a half and truncating, which moves the left and upper halves by
  // one, so the lower right quarter is compared).
  StartDisplay({false, 32, true, false});
  DDSURFACEDATA picture, near, far;
  MakePicture(picture);
  ASSERT_TRUE(render::DDCreateSurface(&near, kPictureWidth, kPictureHeight, 0, false));
  ASSERT_TRUE(render::DDCreateSurface(&far, kPictureWidth, kPictureHeight, 0, false));
  render::DDLens(&near, 20, 15, 10, 0, &picture, 20, 15, false);
  render::DDLens(&far, 20, 15, 10, 1000000, &picture, 20, 15, false);
  const auto source = render_test::Shown(picture), atZero = render_test::Shown(near), atFar = render_test::Shown(far);
  auto at = [](const std::vector<uint32_t>& image, int x, int y) { return image[y * kPictureWidth + x]; };
  EXPECT_EQ(at(atZero, 25, 18), at(source, 20, 15));
  EXPECT_EQ(at(atZero, 14, 12), at(source, 20, 15));
  int differing = 0;
  for (int y = 15; y < 24; ++y)
    for (int x = 20; x < 29; ++x)
      if ((x - 20) * (x - 20) + (y - 15) * (y - 15) <= 100) differing += at(atFar, x, y) != at(source, x, y);
  EXPECT_EQ(differing, 0);
  render::DDRelease();
}

}  // namespace
