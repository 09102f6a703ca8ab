// The screen colour: how a tint comes, holds, flashes and fades out, drawn
// over the frame (Direct3D variant) or through the palette (8 bits).

#include <gtest/gtest.h>

#include <vector>

#include "render/drawing.h"
#include "render/screen_colour.h"
#include "render_test_util.h"

namespace {

using render::ScreenColour;
using render::ScreenColourCommand;

// A failed ASSERT here leaves only this helper. The palette has to follow DDInit, since it belongs
// to the display just started.
void StartDisplay(const render::DisplayMode& mode) {
  ASSERT_TRUE(render::DDInit(mode));
  render::DDSetPalette(render_test::TestPalette());
}

// The colour of the screen's top-left pixel after drawing one frame of
// palette colour 17 (white) with the tint.
uint32_t TintedWhite(ScreenColour& tint, bool noAdvance = false) {
  // The order matters: the white frame and the base palette come first, then the tint, then the
  // composed result. Setting the base palette for each frame keeps one frame's 8-bit tint from
  // becoming the starting point of the next.
  render::DDFillAllPal(render::DDBackBuffer(), 17);
  render::DDSetPalette(render_test::TestPalette());
  render::DrawScreenColour(tint, noAdvance);
  return render::CurrentDisplay()->ComposeFrame()[0] & 0xFFFFFF;
}

const render::DisplayMode kDirect3D32{true, 32, true, false};
const render::DisplayMode kPalette8{false, 8, false, false};

TEST(ScreenColour, RisesToItsStrengthAndHolds) {
  // Pure red at 50 % over 1 tenth: the transparency falls from 255 to
  // 255 - 50 * 2.55 = 127 and stays there.
  for (const auto& mode : {kDirect3D32, kPalette8}) {
    SCOPED_TRACE(mode.bitDepth);
    StartDisplay(mode);
    ScreenColour tint;
    // The command holds red, green, blue, strength in percent, restore, time in tenths, flash and
    // number of flashes.
    render::SetScreenColour(tint, {255, 0, 0, 50, false, 1, false, 0});
    std::vector<int> alphas;
    for (int frame = 0; frame < 9; ++frame) {
      TintedWhite(tint);
      alphas.push_back(tint.alpha);
    }
    // One tenth is 6 steps, each of 127.5 / 6 = 21.25. The fraction is dropped when stored: 233.75
    // reads as 233 and 212.5 as 212. The first frame still shows the starting value of 255.
    EXPECT_EQ(alphas, (std::vector<int>{255, 233, 212, 191, 170, 148, 127, 127, 127}));
    EXPECT_TRUE(tint.active);
    // White under red at transparency 127.
    const uint32_t shown = TintedWhite(tint);
    // The two variants round differently. The palette divides by 256, which gives 255 * 127 / 256
    // = 126 for green and blue, while the drawn tint divides by 255 and gives 127. Red stays 255
    // in both.
    const uint32_t expected = mode.bitDepth == 8 ? (255 * 129 + 255 * 127) / 256 << 16 | (255 * 127 / 256) << 8 |
                                                       (255 * 127 / 256)
                                                 : 0xFF0000u | (255 * 127 / 255) << 8 | (255 * 127 / 255);
    EXPECT_EQ(shown, expected);
    render::DDRelease();
  }
}

TEST(ScreenColour, FlashIsInvisibleAtTheEndOfEachFlash) {
  for (const auto& mode : {kDirect3D32, kPalette8}) {
    SCOPED_TRACE(mode.bitDepth);
    StartDisplay(mode);
    ScreenColour tint;
    render::SetScreenColour(tint, {0, 0, 255, 100, false, 1, true, 2});
    std::vector<uint32_t> shown;
    // A flash of one tenth takes 7 frames, its start and 6 steps, so two of them fill the 14
    // frames and end at indices 6 and 13.
    for (int frame = 0; frame < 14; ++frame) shown.push_back(TintedWhite(tint));
    for (int end : {6, 13}) EXPECT_EQ(shown[end], 0xFFFFFFu) << "frame " << end;
    EXPECT_EQ(shown[5] & 0xFF, 0xFFu);
    // Six steps from 255 to 0 are 42.5 each, so frame 5 leaves a red of about 42, below 0x40 = 64.
    EXPECT_LT(shown[5] >> 16, 0x40u) << "nearly solid blue just before the end";
    EXPECT_FALSE(tint.active) << "two flashes done";
    render::DDRelease();
  }
}

TEST(ScreenColour, RestoreFadesOutFromWhereTheTintStands) {
  for (const auto& mode : {kDirect3D32, kPalette8}) {
    SCOPED_TRACE(mode.bitDepth);
    StartDisplay(mode);
    ScreenColour tint;
    // With a time of 0 the tint is at full strength in its first frame.
    render::SetScreenColour(tint, {0, 255, 0, 100, false, 0, false, 0});
    EXPECT_EQ(TintedWhite(tint), 0x00FF00u);
    // The colour given with a restoring command is not used.
    render::SetScreenColour(tint, {255, 0, 0, 0, true, 1, false, 0});
    EXPECT_EQ(tint.green, 255);
    EXPECT_EQ(tint.red, 0);
    std::vector<uint32_t> shown;
    for (int frame = 0; frame < 8; ++frame) shown.push_back(TintedWhite(tint));
    // The fade starts from the solid tint, is partly clear by frame 3 and reaches the untouched
    // white at frame 6, again 6 steps for one tenth.
    EXPECT_EQ(shown[0], 0x00FF00u);
    EXPECT_GT(shown[3] >> 16, 0x40u);
    EXPECT_EQ(shown[6], 0xFFFFFFu) << "the base palette comes back exactly";
    EXPECT_FALSE(tint.active);
    render::DDRelease();
  }
}

TEST(ScreenColour, RestoreWithoutATintChangesNothing) {
  for (const auto& mode : {kDirect3D32, kPalette8}) {
    SCOPED_TRACE(mode.bitDepth);
    StartDisplay(mode);
    ScreenColour tint;
    render::SetScreenColour(tint, {10, 20, 30, 40, true, 5, false, 0});
    EXPECT_FALSE(tint.active);
    EXPECT_FALSE(tint.tintSet);
    // A transparency of 255 means that nothing of the tint is seen.
    EXPECT_EQ(tint.alpha, 255);
    EXPECT_EQ(TintedWhite(tint), 0xFFFFFFu);
    render::DDRelease();
  }
}

TEST(ScreenColour, NoAdvanceDrawsWithoutMovingOn) {
  StartDisplay(kDirect3D32);
  ScreenColour tint;
  render::SetScreenColour(tint, {255, 0, 0, 100, false, 1, false, 0});
  TintedWhite(tint);
  TintedWhite(tint);
  const uint32_t held = TintedWhite(tint, true);
  EXPECT_EQ(TintedWhite(tint, true), held);
  // Two of the four frames were drawn with noAdvance, so the counter stands at 2.
  EXPECT_EQ(tint.frame, 2);
  render::DDRelease();
}

TEST(ScreenColour, DirectDrawAt16And32BitsEndsTheTintUndrawn) {
  for (int depth : {16, 32}) {
    SCOPED_TRACE(depth);
    StartDisplay({false, depth, true, false});
    ScreenColour tint;
    // Full strength at once would give pure red in the first frame if the tint were drawn, so
    // white proves that it was not.
    render::SetScreenColour(tint, {255, 0, 0, 100, false, 0, false, 0});
    EXPECT_EQ(TintedWhite(tint), 0xFFFFFFu);
    EXPECT_FALSE(tint.active);
    render::DDRelease();
  }
}

}  // namespace
