// The stage drawn through the camera with the default game's picture sheets:
// a block lands on the screen where the camera puts it, the hero on its box.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "play/box_displays.h"
#include "play/items/item_list.h"
#include "play/placement.h"
#include "play/game_display.h"
#include "play/play_fixture.h"
#include "play/scene/stage_view.h"
#include "play/scene/text_display_view.h"
#include "play/text_displays/text_display.h"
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
    ASSERT_NO_FATAL_FAILURE(test::OpenGameDisplay());
  }
  void TearDown() override {
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  void Capture() { frame_ = render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette); }
  uint32_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 640 + x]; }
  static uint32_t Entry(int index) {
    const render::Rgb& c = render::CurrentDisplay()->palette[static_cast<size_t>(index)];
    return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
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

TEST_F(StageViewTest, OnlyTheItemsThatAppearAndAreNotHiddenAreDrawn) {
  auto world = test::WorldFromRows({"........", "........", "........"}, 1);
  world->stage.backgrounds[0].colour = 16;
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  defs::ItemData def;
  def.graphic = 1;
  PlaceItem(*world, def, 0, 0);                 // screen 0..31
  PlaceItem(*world, def, 2, 0).hidden = true;   // screen 64..95
  PlaceItem(*world, def, 4, 0).active = false;  // screen 128..159
  def.scale = 2;
  PlaceItem(*world, def, 0, 1);                 // screen 0..63 from y 32
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  view.Draw(*world, render::DDBackBuffer());
  Capture();
  const uint32_t background = Pixel(600, 400);
  auto drawnIn = [&](int left, int top, int size) {
    for (int y = top; y < top + size; ++y) {
      for (int x = left; x < left + size; ++x) {
        if (Pixel(x, y) != background) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(drawnIn(0, 0, 32));
  EXPECT_FALSE(drawnIn(64, 0, 32));
  EXPECT_FALSE(drawnIn(128, 0, 32));
  // Twice the size: its picture reaches into the lower right quarter.
  EXPECT_TRUE(drawnIn(32, 64, 32));
}

TEST_F(StageViewTest, ShotsShowTheirChipCentredOnTheirBoxUnlessInvisible) {
  auto world = test::WorldFromRows({"........", "........", "........"}, 1);
  world->stage.backgrounds[0].colour = 16;
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  struct Case {
    double x, y;  // the box's top-left on screen
    int8_t scale;
    bool invisible;
  };
  const Case cases[] = {{8, 8, 1, false}, {108, 8, 2, false}, {208, 8, 1, true}};
  for (const Case& c : cases) {
    Shot s;
    s.scale = c.scale;
    s.width = s.height = 16 * c.scale;
    s.left = c.x + kMapMargin * kBlockDots;
    s.top = c.y + kMapMargin * kBlockDots;
    s.RefreshBox();
    s.graphic = 1;  // the energy ball
    s.invisible = c.invisible;
    world->AddShot(std::move(s));
  }
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  view.Draw(*world, render::DDBackBuffer());
  Capture();
  const uint32_t background = Pixel(600, 400);
  // The ball fills the middle of its 32-dot chip: the centre of the 16-dot
  // box at 8..23 (16, 16), nothing at the chip's corner.
  EXPECT_NE(Pixel(16, 16), background);
  EXPECT_EQ(Pixel(1, 1), background);
  // At scale 2 the 64-dot chip is centred on the box 108..139: the ball's
  // edge at 10 dots from the centre is drawn (at scale 1 it is 7 dots wide).
  EXPECT_NE(Pixel(124 + 10, 24), background);
  EXPECT_EQ(Pixel(216, 16), background);
}

TEST_F(StageViewTest, ATakenItemsPictureShowsTheItemAboveTheHeroGrowingWhenItZooms) {
  auto world = test::WorldFromRows({"........", "........", "........", "........"}, 1);
  world->stage.backgrounds[0].colour = 16;
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  // What the item itself looks like at screen (64, 32).
  defs::ItemData def;
  def.graphic = 1;
  PlaceItem(*world, def, 2, 1);
  view.Draw(*world, render::DDBackBuffer());
  Capture();
  const std::vector<uint32_t> item = frame_;
  world->items.clear();
  // Its picture display above a hero standing at screen (64, 64).
  auto hero = std::make_unique<Character>(test::CharaAt(64, 64, true));
  hero->id = 1;
  world->heroes.push_back(std::move(hero));
  world->textDisplays.AddBack(TakenItemPicture(def.graphicSource, def.graphic, 1));
  view.Draw(*world, render::DDBackBuffer());
  RunTextDisplays(*world, view, render::DDBackBuffer(), true);
  Capture();
  for (int y = 32; y < 64; ++y) {
    for (int x = 64; x < 96; ++x) ASSERT_EQ(Pixel(x, y), item[static_cast<size_t>(y) * 640 + x]) << x << ", " << y;
  }
  // Zooming, its first frame is a tenth of the size about the same centre.
  const uint32_t background = Pixel(600, 400);
  world->textDisplays.Clear();
  TextDisplay zooming = TakenItemPicture(def.graphicSource, def.graphic, 1);
  zooming.zoomIn = true;
  world->textDisplays.AddBack(zooming);
  view.Draw(*world, render::DDBackBuffer());
  RunTextDisplays(*world, view, render::DDBackBuffer(), true);
  Capture();
  int drawn = 0;
  for (int y = 32; y < 64; ++y) {
    for (int x = 64; x < 96; ++x) {
      if (Pixel(x, y) == background) continue;
      ++drawn;
      EXPECT_TRUE(x >= 78 && x < 81 && y >= 46 && y < 49) << x << ", " << y;
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_LE(drawn, 9);
}

TEST_F(StageViewTest, TheHerosBoxesAreShownLargestFirstInTheirSteppingColourGroups) {
  auto world = test::WorldFromRows({"........", "........", "........"}, 1);
  world->stage.backgrounds[0].colour = 16;
  defs::StageData& stage = world->stage;
  // The own box (16 x 24) filled in group 1, the third box (64 x 64)
  // filled in group 0 and listed after it, the first box outlined in group 2.
  stage.Collision(defs::kHeroThirdWidth) = 64;
  stage.Collision(defs::kHeroThirdHeight) = 64;
  stage.Collision(defs::kHeroBoxDisplayMode0) = kBoxFilled;
  stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayColour0)) = 1;
  stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayMode0 + 3)) = kBoxFilled;
  stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayColour0 + 3)) = 0;
  defs::CharaData def = test::PlacedHero(0, 0);
  def.graphic = 0;  // no picture: only the boxes
  def.collisionKind = 1;
  stage.Collision(defs::kHeroKind1Width) = 32;
  stage.Collision(defs::kHeroKind1Height) = 32;
  stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayMode0 + 1)) = kBoxOutlined;
  stage.Collision(static_cast<defs::CollisionField>(defs::kHeroBoxDisplayColour0 + 1)) = 2;
  std::unique_ptr<Character> hero = MakeCharacter(*world, def);
  PlaceAtBlock(*hero, 2, 1, 0, 0);
  world->heroes.push_back(std::move(hero));
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  for (int entry : {208, 209, 212, 213, 216}) ASSERT_NE(Entry(entry), Entry(16)) << entry;
  ASSERT_NE(Entry(208), Entry(209));
  ASSERT_NE(Entry(212), Entry(213));
  ASSERT_NE(Entry(212), Entry(216));

  // The hero's cell is at screen (64, 32): the own box is x 72..87, y 40..63
  // (standing on the cell's bottom), the first box the whole cell, the third
  // box x 48..111, y 16..79.
  view.Advance(*world, false);
  view.Draw(*world, render::DDBackBuffer());
  Capture();
  EXPECT_EQ(Pixel(50, 18), Entry(208));   // the third box, drawn first
  EXPECT_EQ(Pixel(80, 50), Entry(212));   // the own box over it
  EXPECT_EQ(Pixel(64, 32), Entry(216));   // the first box's outline
  EXPECT_EQ(Pixel(95, 63), Entry(216));
  EXPECT_EQ(Pixel(66, 34), Entry(208));   // inside the outline: the third box
  EXPECT_EQ(Pixel(112, 80), Entry(16));   // beyond it: the background

  // Each drawing steps the entry's counter: the group's next entry after
  // eight drawings, back to the first after thirty-two.
  for (int drawing = 2; drawing <= 33; ++drawing) {
    view.Advance(*world, drawing % 2 == 0);  // the pause view counts too
    view.Draw(*world, render::DDBackBuffer());
    if (drawing != 9 && drawing != 33) continue;
    SCOPED_TRACE(drawing);
    Capture();
    const int step = drawing == 9 ? 1 : 0;
    EXPECT_EQ(Pixel(50, 18), Entry(208 + step));
    EXPECT_EQ(Pixel(80, 50), Entry(212 + step));
  }
}

}  // namespace
}  // namespace play
