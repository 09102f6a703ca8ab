// The cover of hero 1's limited view: it shows the stage only within the
// hero's sight, and follows the sight when play changes it.

#include <gtest/gtest.h>

#include "play/game_display.h"
#include "play/play_fixture.h"
#include "play/scene/overlays.h"
#include "render/bmp.h"
#include "render/frame.h"
#include "render/display.h"
#include "render/drawing.h"

namespace play {
namespace {

constexpr int kStageColour = 5;

class LimitedViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::OpenGameDisplay());
    world_ = test::WorldFromRows({"..........", "..........", ".........."}, 1);
    // The hero's box is centred on the screen: (304, 224) to (335, 255).
    world_->heroes.push_back(std::make_unique<Character>(test::CharaAt(304, 224, true)));
    world_->scrollX.position = 320;
    world_->scrollY.position = 320;
  }
  void TearDown() override {
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  Character& Hero() { return *world_->heroes[0]; }
  // Whether the stage shows through at `dx` dots right of the hero's centre
  // once the cover is drawn over it.
  bool ShowsAt(const LimitedView& view, int dx) {
    render::DDFillAllPal(render::DDBackBuffer(), kStageColour);
    view.Draw(*world_, render::DDBackBuffer());
    const auto frame = render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette);
    const render::Rgb& c = render::CurrentDisplay()->palette[kStageColour];
    const uint32_t stage = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    return frame[static_cast<size_t>(240) * 640 + static_cast<size_t>(320 + dx)] == stage;
  }
  std::unique_ptr<test::World> world_;
};

TEST_F(LimitedViewTest, TheCoverFollowsTheHerosSightAsPlayChangesIt) {
  LimitedView view;
  Hero().def.sightShape = 1;  // a circle around the hero
  Hero().def.sight = 2;       // 32 dots
  view.Build(Hero(), 0);
  EXPECT_TRUE(ShowsAt(view, 20));
  EXPECT_FALSE(ShowsAt(view, 60));

  struct Row {
    const char* name;
    int8_t shape;
    int8_t sight;
    bool showsAt60;
    bool showsAt200;
  };
  const Row rows[] = {
      {"the sight widened to 96 dots", 1, 6, true, false},
      {"the same sight again", 1, 6, true, false},
      {"the sight narrowed to 16 dots", 1, 1, false, false},
      {"the view no longer limited", 0, 1, true, true},
      {"a square of 64 dots", 3, 4, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Hero().def.sightShape = row.shape;
    Hero().def.sight = row.sight;
    view.Follow(Hero(), 0);
    EXPECT_TRUE(ShowsAt(view, 0));
    EXPECT_EQ(ShowsAt(view, 60), row.showsAt60);
    EXPECT_EQ(ShowsAt(view, 200), row.showsAt200);
  }
}

}  // namespace
}  // namespace play
