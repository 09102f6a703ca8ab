// The message window as the stage draws it: a one-dot white frame around a
// dark fill, the text six dots in from the window's edge, and the zoom-in
// that grows the whole window about its centre.

#include <gtest/gtest.h>

#include <vector>

#include "play/game_display.h"
#include "play/play_fixture.h"
#include "play/scene/stage_view.h"
#include "play/scene/text_display_view.h"
#include "play/text_displays/text_display.h"
#include "render/frame.h"
#include "render/text/system_fonts.h"

namespace play {
namespace {

constexpr uint32_t kFrameWhite = 0xFFFFFFFFu;
constexpr uint32_t kFillBlue = 0xFF000060u;

class MessageWindow : public test::GameDisplayWithFonts {
 protected:
  // Draws the displays once over palette colour 16; the screen's pixels.
  static std::vector<uint32_t> DrawOnce(test::World& world) {
    StageView sheets;
    render::DDFillAllPal(render::DDBackBuffer(), 16);
    RunTextDisplays(world, sheets, render::DDBackBuffer(), true);
    return render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette);
  }
  static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
    return screen[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
  }
  // The box of the pixels of `colour`.
  struct Box {
    int left = 640, top = 480, right = -1, bottom = -1;
  };
  static Box BoxOf(const std::vector<uint32_t>& screen, uint32_t colour, bool other = false) {
    Box b;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if ((At(screen, x, y) == colour) == other) continue;
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
      }
    }
    return b;
  }
};

// "AB" at screen block (4, 5): the window spans 32 + 12 by 16 + 12 dots from (128, 160).
TEST_F(MessageWindow, FramesItsTextSixDotsFromTheEdge) {
  auto world = test::WorldFromRows({"...."});
  TextDisplay d = ScreenText("AB", 0, 0, 5);
  d.positionMode = kPositionScreenBlocks;
  d.blockColumn = 4;
  d.blockRow = 5;
  d.windowed = true;
  world->textDisplays.AddBack(d);
  const std::vector<uint32_t> screen = DrawOnce(*world);
  const Box frame = BoxOf(screen, kFrameWhite);
  EXPECT_EQ(frame.left, 128);
  EXPECT_EQ(frame.top, 160);
  EXPECT_EQ(frame.right, 128 + 43);
  EXPECT_EQ(frame.bottom, 160 + 27);
  for (int x = 128; x <= 171; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(screen, x, 160), kFrameWhite);
    EXPECT_EQ(At(screen, x, 187), kFrameWhite);
  }
  EXPECT_EQ(At(screen, 129, 161), kFillBlue) << "the fill starts inside the frame";
  EXPECT_EQ(At(screen, 170, 186), kFillBlue);
  // Inside the frame, everything that is not the fill is the text, and it
  // lies in its cells six dots in.
  Box text;
  for (int y = 161; y < 187; ++y) {
    for (int x = 129; x < 171; ++x) {
      if (At(screen, x, y) == kFillBlue) continue;
      text = {std::min(text.left, x), std::min(text.top, y), std::max(text.right, x), std::max(text.bottom, y)};
    }
  }
  ASSERT_GE(text.right, text.left) << "the text is drawn";
  EXPECT_GE(text.left, 134);
  EXPECT_GE(text.top, 166);
  EXPECT_LE(text.right, 134 + 31);
  EXPECT_LE(text.bottom, 166 + 15);
}

TEST_F(MessageWindow, ZoomsInAboutItsCentreOverTenFrames) {
  auto world = test::WorldFromRows({"...."});
  TextDisplay d = ScreenText("ABCD", 0, 0, 50);
  d.positionMode = kPositionScreenBlocks;
  d.blockColumn = 4;
  d.blockRow = 5;
  d.windowed = true;
  d.zoomIn = true;
  world->textDisplays.AddBack(d);
  // The full window: 64 + 12 by 16 + 12 dots from (128, 160), centre (166, 174).
  const uint32_t background = At(DrawOnce(*test::WorldFromRows({"...."})), 0, 0);
  int lastWidth = 0;
  for (int frame = 1; frame <= 11; ++frame) {
    SCOPED_TRACE(frame);
    const Box drawn = BoxOf(DrawOnce(*world), background, true);
    const int tenths = std::min(frame, 10);
    const int width = drawn.right - drawn.left + 1;
    const int height = drawn.bottom - drawn.top + 1;
    EXPECT_NEAR(width, 76 * tenths / 10, 1);
    EXPECT_NEAR(height, 28 * tenths / 10, 1);
    EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 128 + 75 / 2.0, 1.0);
    EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, 160 + 27 / 2.0, 1.0);
    EXPECT_GE(width, lastWidth);
    lastWidth = width;
  }
}

}  // namespace
}  // namespace play
