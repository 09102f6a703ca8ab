// Presentation: a flipped frame reaches the presenter with the back buffer's
// pixels, unless the frame loop said nobody sees it.

#include <gtest/gtest.h>

#include <vector>

#include "render/display.h"
#include "render/drawing.h"

namespace {

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render::DDInit({false, 32, true, false}));
    render::SetPresenter([this](const render::FrameComposer& compose) {
      const uint32_t* pixels = compose();
      handedOver.push_back(pixels[240 * render::kScreenWidth + 320]);
    });
  }
  void TearDown() override {
    render::SetFrameSeen(true);
    render::SetPresenter(nullptr);
    render::DDRelease();
  }
  // Fills the back buffer with one colour and flips it.
  void Flip(uint32_t rgb, bool seen) {
    render::Display& display = *render::CurrentDisplay();
    render::DDFillPixel(render::DDBackBuffer(), 0, 0, render::kScreenWidth, render::kScreenHeight,
                        display.PixelOf({static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                         static_cast<uint8_t>(rgb)}));
    render::SetFrameSeen(seen);
    render::DDFlip();
  }
  std::vector<uint32_t> handedOver;
};

TEST_F(PresentationTest, OnlyFramesSomebodySeesAreHandedOver) {
  Flip(0x102030, true);
  Flip(0x405060, false);
  Flip(0x708090, false);
  Flip(0xA0B0C0, true);
  EXPECT_EQ(render::CurrentDisplay()->flipCount, 4);
  EXPECT_EQ(handedOver, (std::vector<uint32_t>{0xFF102030u, 0xFFA0B0C0u}));
}

}  // namespace
