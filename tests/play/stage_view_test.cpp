// The stage drawn through the camera with the default game's picture sheets:
// a block lands on the screen where the camera puts it, the hero on its box.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "play/play_fixture.h"
#include "play/scene/stage_view.h"
#include "render/bmp.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/frame.h"
#include "render/system_pictures.h"

namespace play {
namespace {

class StageViewTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetGameRoot(Q4_BINARY_DIR);
    ASSERT_TRUE(render::DDInit({false, 32, true, false}));
    render::Palette palette;
    ASSERT_TRUE(render::DDLoadPaletteFromFile("bmp\\plt\\Palette.bmp", palette));
    render::DDSetPalette(palette);
    render::DDSetTransmit(palette[0].r, palette[0].g, palette[0].b);
  }
  void TearDown() override {
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  void Capture() { frame_ = render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette); }
  uint32_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 640 + x]; }
  std::vector<uint32_t> frame_;
};

TEST_F(StageViewTest, BlocksAndTheHeroAreDrawnWhereTheCameraPutsThem) {
  auto world = test::WorldFromRows({"........", "........", "##..####"}, 1);
  world->stage.backgrounds[0].colour = 16;
  for (auto& b : world->stage.blocks) b.graphic = 1;
  world->map.Build(world->stage);
  Character hero = test::CharaAt(64, 32, true);
  hero.def.graphic = 1;
  hero.def.graphicSource = 1;
  world->heroes.push_back(std::make_unique<Character>(std::move(hero)));
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  view.Draw(*world, render::DDBackBuffer());
  Capture();
  const uint32_t background = Pixel(600, 10);
  EXPECT_NE(background, 0xFF000000u);  // palette entry 16 of the game
  // Row 2 of the stage is at y 64..95 on screen; columns 2 and 3 are a gap.
  EXPECT_NE(Pixel(16, 80), background);
  EXPECT_EQ(Pixel(80, 80), background);
  EXPECT_EQ(Pixel(112, 80), background);
  EXPECT_NE(Pixel(144, 80), background);
  // The hero's picture covers its box (stage dot 64, 32).
  bool heroDrawn = false;
  for (int y = 32; y < 64; ++y) {
    for (int x = 64; x < 96; ++x) heroDrawn |= Pixel(x, y) != background;
  }
  EXPECT_TRUE(heroDrawn);
}

}  // namespace
}  // namespace play
