// The per-frame colour animation: the flashing colour table of the Direct3D
// variant and the palette cycle of the 8-bit DirectDraw variant.

#include <gtest/gtest.h>

#include "render/colour_animation.h"
#include "render/drawing.h"
#include "render_test_util.h"

namespace {

using render::ColourAnimation;

TEST(ColourAnimation, WhiteChannelSwingsAndFourColoursAdvancePerCycle) {
  ASSERT_TRUE(render::DDInit({true, 32, true, false}));
  ColourAnimation animation;
  // Entry 1 shows the channel's value before each move, step 16.
  std::vector<int> expected;
  for (int v = 0; v <= 240; v += 16) expected.push_back(v);
  expected.push_back(240);  // 240 + 16 reaches 255: it stays once and turns
  for (int v = 224; v >= 16; v -= 16) expected.push_back(v);
  expected.push_back(16);  // 16 - 16 reaches 0: it stays once and turns
  expected.push_back(32);
  for (size_t call = 0; call < expected.size(); ++call) {
    SCOPED_TRACE(call + 1);
    animation.Animate(*render::CurrentDisplay(), 16, false);
    EXPECT_EQ(animation.Flash(1).colour, 0xFF000000u | uint32_t(expected[call]) * 0x010101u);
    EXPECT_EQ(animation.Flash(1).blend, 7);
    EXPECT_EQ(animation.Flash(2).blend, 10);
    // "4色" is red until the channel completes its first cycle (31 moves).
    uint32_t four = animation.Flash(9).colour, v = uint32_t(expected[call]);
    EXPECT_EQ(four, call + 1 < 32 ? 0xFF000000u | v << 16 : 0xFF000000u | v << 8);
  }
  EXPECT_EQ(animation.Flash(7).colour, 0xFF000000u | 32u << 16 | 8u);   // (c, 0, c / 4)
  EXPECT_EQ(animation.Flash(8).colour, 0xFF000000u | 8u << 16 | 32u);   // (c / 4, 0, c)
  EXPECT_EQ(animation.Flash(0).colour, 0u);
  render::DDRelease();
}

TEST(ColourAnimation, FlashColoursDrawnOverASprite) {
  ASSERT_TRUE(render::DDInit({true, 32, true, false}));
  render::DDSetPalette(render_test::TestPalette());
  render::DDSetTransmit(0, 177, 0);
  render::DDSetFilterMode(1);
  ColourAnimation animation;
  for (int i = 0; i < 6; ++i) animation.Animate(*render::CurrentDisplay(), 16, false);
  render::DDSURFACEDATA canvas, sprite;
  ASSERT_TRUE(render::DDCreateSurface(&canvas, 9 * 6, 6, 0, false));
  ASSERT_TRUE(render::DDCreateSurface(&sprite, 6, 6, 0, true));
  render::DDFillAllPal(&canvas, 19);
  render::DDFillAllPal(&sprite, 0);
  render::DDFillPal(&sprite, 1, 1, 4, 4, 18);
  render::DDFillPal(&sprite, 2, 2, 2, 2, 17);
  for (int kind = 1; kind <= 9; ++kind) {
    render::DDSetDrawColour(animation.Flash(kind).colour);
    render::DDBltEx(&canvas, (kind - 1) * 6, 0, 6, 6, &sprite, 0, 0, 6, 6, true, -1, animation.Flash(kind).blend);
  }
  render::DDResetDrawColour();
  render_test::ExpectGolden("flash_colours", 9 * 6, 6, render_test::Shown(canvas));
  render::DDRelease();
}

TEST(ColourAnimation, PaletteCycleOnlyAtEightBitsWithTheSwitch) {
  struct Case {
    render::DisplayMode mode;
    bool number34;
    bool cycles;
  } cases[] = {
      {{false, 8, false, false}, true, true},
      {{false, 8, false, false}, false, false},
      {{false, 32, true, false}, true, false},
      {{false, 16, true, false}, true, false},
      {{true, 32, true, false}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode.bitDepth << " bits, d3d " << c.mode.direct3D << ", 34=" << c.number34);
    ASSERT_TRUE(render::DDInit(c.mode));
    render::DDSetPalette(render_test::TestPalette());
    auto* display = render::CurrentDisplay();
    const render::Palette before = display->displayPalette;
    ColourAnimation animation;
    for (int call = 1; call <= 12; ++call) {
      animation.Animate(*display, 16, c.number34);
      bool changed = display->displayPalette != before;
      // Every sixth call rotates; two rotations of a 4-entry group are not the identity.
      EXPECT_EQ(changed, c.cycles && call >= 6) << "call " << call;
      if (call == 6 && c.cycles) {
        EXPECT_EQ(display->displayPalette[208], before[209]);
        EXPECT_EQ(display->displayPalette[211], before[208]);
        EXPECT_EQ(display->displayPalette[236], before[237]);
        EXPECT_EQ(display->displayPalette[207], before[207]);
        EXPECT_EQ(display->displayPalette[240], before[240]);
        EXPECT_EQ(display->palette, display->displayPalette);  // the program's copy moves too
      }
    }
    if (c.cycles) {
      // The strip of entries 208..239 as presented after two rotations.
      for (int i = 0; i < 32; ++i) render::DDFillPal(render::DDBackBuffer(), i * 2, 0, 2, 4, 208 + i);
      const uint32_t* f = display->ComposeFrame();
      render_test::ExpectGolden("palette_cycle_p8", 64, 4,
                                render_test::Crop(std::vector<uint32_t>(f, f + 640 * 480), 640, 0, 0, 64, 4));
    }
    render::DDRelease();
  }
}

TEST(ColourAnimation, GroupCounterStepsWhereThePaletteDoesNotCycle) {
  render::PaletteGroupCounter counter;
  std::vector<int> seen;
  for (int frame = 0; frame < 34; ++frame) {
    seen.push_back(counter.Entry(213));
    counter.Step();
  }
  // Group 212..215: eight frames per entry, back to the first after 32.
  for (int frame = 0; frame < 34; ++frame) EXPECT_EQ(seen[frame], 212 + (frame % 32) / 8) << frame;
  EXPECT_EQ(counter.Entry(17), 17);
}

}  // namespace
