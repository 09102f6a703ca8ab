// The stage's text displays: where each position mode puts them, the fixed
// rule, the clamp under the status bar, the float of pictures, the zoom-in,
// the value refresh, and the list's order, countdown and removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/game_display.h"
#include "play/play_fixture.h"
#include "play/scene/stage_view.h"
#include "play/scene/text_display_view.h"
#include "play/text_displays/text_display.h"
#include "play/text_displays/text_display_list.h"
#include "render/frame.h"
#include "render/text/system_fonts.h"

namespace play {
namespace {

// The map's margin in dots. Stage blocks are counted from inside it, so block column 2 starts at
// kMargin + 64 on the map.
constexpr int kMargin = kMapMargin * kBlockDots;

// A world with the camera at stage dot (camX, camY) of the map and one
// character: a 32 × 32 box whose top-left is at screen dot (200, 300).
struct DisplayWorld {
  // The world owns the character once it is added; `chara` only points into it and is valid as
  // long as the world is.
  std::unique_ptr<test::World> world = test::WorldFromRows(test::OpenRows(60, 40));
  Character* chara = nullptr;
  explicit DisplayWorld(double camX = 100, double camY = 50) {
    world->scrollX.position = camX;
    world->scrollY.position = camY;
    auto c = std::make_unique<Character>(test::CharaAt(0, 0));
    // Characters live in stage dots. Adding the camera's position puts the box at the same screen
    // dot (200, 300) wherever the camera starts.
    c->left = camX + 200;
    c->top = camY + 300;
    chara = &world->AddCharacter(std::move(c));
    // The displays name their character by this id, not by pointer.
    chara->id = 7;
  }
};

TEST(TextDisplay, EachPositionModePutsTheDisplayWhereItSays) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t x, y;  // screen top-left of a 40 × 20 display
  };
  // Offsets (3, 4); blocks (2, 1); the character's box is (200, 300)-(232, 332).
  const Case cases[] = {
      {"0: from the screen centre less half the size", kPositionScreenCentre, 320 + 3 - 20, 240 + 4 - 10},
      {"2: centred below the character", kPositionBelowCharacter, 216 - 20 + 3, 332 + 4},
      {"3: centred, bottoms aligned", kPositionBottomOnBottom, 216 - 20 + 3, 332 - 20 + 4},
      {"5: centred above the character", kPositionAboveCharacter, 216 - 20 + 3, 300 - 20 + 4},
      {"6: centred, tops aligned", kPositionTopOnTop, 216 - 20 + 3, 300 + 4},
      {"7: screen blocks", kPositionScreenBlocks, 64 + 3, 32 + 4},
      {"8: stage blocks through the camera", kPositionStageBlocks, kMargin + 64 + 3 - 100, kMargin + 32 + 4 - 50},
      {"any other: above its character", 9, 216 - 20 + 3, 300 - 20 + 4},
  };
  // All the fields are filled in for each mode, so a mode that read one belonging to another would
  // land elsewhere. For example, the screen centre gives 320 + 3 − 20 = 303 and 240 + 4 − 10 = 234
  // and must ignore the blocks. The 216 in the character modes is the middle of the box, 200 + 32
  // / 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayWorld w;
    TextDisplay d;
    d.positionMode = c.mode;
    d.offsetX = 3;
    d.offsetY = 4;
    d.blockColumn = 2;
    d.blockRow = 1;
    d.characterId = 7;
    d.fixed = true;
    Place(d, *w.world, 40, 20);
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.x, c.x);
    EXPECT_EQ(d.y, c.y);
  }
}

// `fixed` ties a screen mode to the screen but a character mode to the stage. That is why the same
// flag gives no movement in the first row and (−30, −10) in the fourth, where the character's own
// steps are ignored and only the camera counts. Unfixed, the character's display moves by 5 − 30 =
// −25 and 6 − 10 = −4.
TEST(TextDisplay, TheFixedRuleDecidesWhetherTheDisplayFollowsTheCameraOrItsCharacter) {
  struct Case {
    const char* name;
    int32_t mode;
    bool fixed;
    int32_t dx, dy;  // how far the display moved on the screen
  };
  // The camera moves by (+30, +10), then the character by (+5, +6) on the stage.
  const Case cases[] = {
      {"screen, fixed: stays on the screen", kPositionScreenCentre, true, 0, 0},
      {"screen, not fixed: scrolls with the stage", kPositionScreenCentre, false, -30, -10},
      {"screen blocks, not fixed: scrolls with the stage", kPositionScreenBlocks, false, -30, -10},
      {"character, fixed: kept where it first was on the stage", kPositionAboveCharacter, true, -30, -10},
      {"character, not fixed: follows it", kPositionAboveCharacter, false, 5 - 30, 6 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayWorld w;
    TextDisplay d;
    d.positionMode = c.mode;
    d.fixed = c.fixed;
    d.characterId = 7;
    // The first call settles the place that the second one starts from, so both must be made on
    // the same display. Only the difference is compared, which leaves the mode's own starting
    // point out of it.
    Place(d, *w.world, 40, 20);
    const int32_t x0 = d.x;
    const int32_t y0 = d.y;
    w.world->scrollX.position += 30;
    w.world->scrollY.position += 10;
    w.chara->left += 5;
    w.chara->top += 6;
    Place(d, *w.world, 40, 20);
    EXPECT_EQ(d.x - x0, c.dx);
    EXPECT_EQ(d.y - y0, c.dy);
  }
}

TEST(TextDisplay, KeepOnScreenClampsBelowTheStatusBarAndInsideTheScreen) {
  struct Case {
    const char* name;
    int32_t offsetX, offsetY;
    int32_t x, y;
  };
  // A 100 × 40 display at the screen centre plus the offsets.
  const Case cases[] = {
      {"inside: unchanged", 0, 0, 270, 220},
      {"over the status bar: pushed down to 20", 0, -215, 270, 20},
      {"past the left edge", -400, 0, 0, 220},
      {"past the bottom right", 400, 300, 540, 440},
  };
  // Without offsets the display is at 320 − 50 = 270 and 240 − 20 = 220. An offset of −215 would
  // give y 5, which is raised to 20, and −400 would give x −130, which becomes 0. At the far side
  // 670 and 520 are held to 640 − 100 = 540 and 480 − 40 = 440, so that the whole display still
  // fits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayWorld w;
    TextDisplay d = ScreenText("x", c.offsetX, c.offsetY, 10);
    d.keepOnScreen = true;
    Place(d, *w.world, 100, 40);
    EXPECT_EQ(d.x, c.x);
    EXPECT_EQ(d.y, c.y);
  }
}

TEST(TextDisplay, ATakenItemsPictureAppearsAboveTheHeroAndFloatsUpWhileItRunsOut) {
  DisplayWorld w;
  TextDisplayList list;
  // The last argument is the id of the character the picture belongs to, here the 7 of the world's
  // only character.
  list.AddBack(TakenItemPicture(2, 5, 7));
  std::vector<int32_t> ys;
  // The list does not measure or draw by itself; it asks these two callbacks. A picture 32 wide
  // over a box 32 wide stays at x 200.
  const auto size = [](const TextDisplay&) { return TextDisplayList::Size{32, 32}; };
  const auto draw = [&](const TextDisplay& d) {
    EXPECT_EQ(d.x, 200);
    ys.push_back(d.y);
  };
  // It runs ten frames longer than the picture lasts, so a picture that did not leave in time
  // would show up as extra entries in `ys`.
  for (int frame = 0; frame < 40; ++frame) list.Frame(*w.world, frame, size, draw, true);
  // 30 frames, from just above the hero (300 − 32) up by a dot every 4 frames.
  ASSERT_EQ(ys.size(), 30u);
  // The rise is a whole-number division of the frames already shown: 0 / 4 = 0 at first, 4 / 4 = 1
  // on the fifth showing, and 29 / 4 = 7 on the last, which gives y 261.
  EXPECT_EQ(ys[0], 268);
  EXPECT_EQ(ys[4], 267);
  EXPECT_EQ(ys[29], 268 - 29 / 4);
  EXPECT_TRUE(list.empty());
}

TEST(TextDisplay, ZoomInGrowsByTenthsOverTenFrames) {
  // The 20 frames outlast the twelve steps below, so the display does not run out while its zoom
  // is measured.
  TextDisplay d = ScreenText("x", 0, 0, 20);
  d.zoomIn = true;
  std::vector<int32_t> tenths;
  for (int i = 0; i < 12; ++i) {
    // The size is read before the frame is counted down, as in a frame that draws first: the first
    // showing has one tenth and the tenth showing is full size. After that it stays at 10.
    tenths.push_back(ZoomTenths(d));
    CountDown(d);
  }
  EXPECT_EQ(tenths, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
  // Without the flag the size is full at once, whatever has been counted.
  d.zoomIn = false;
  EXPECT_EQ(ZoomTenths(d), 10);
}

TEST(TextDisplay, AValueDisplayRebuildsItsTextEveryRefreshInterval) {
  DisplayWorld w;
  TextDisplayList list;
  TextDisplay d = ScreenText("", 0, 0, 100);
  // The interval goes by the frame number handed to the list, not by the time since the first
  // showing. Starting at frame 1, rebuilds come at 3 and 6, where counting from the start would
  // give 4 and 7.
  d.refreshInterval = 3;
  d.value = [](const GameWorld& world) { return std::to_string(world.score); };
  list.AddBack(d);
  std::vector<std::string> shown;
  const auto size = [](const TextDisplay&) { return TextDisplayList::Size{8, 8}; };
  const auto draw = [&](const TextDisplay& t) { shown.push_back(t.text); };
  for (int frame = 1; frame <= 7; ++frame) {
    // The score changes before each frame, so the text shows when it was built: 20, 40, 50 and 70
    // must not appear.
    w.world->score = frame * 10;
    list.Frame(*w.world, frame, size, draw, true);
  }
  // The first showing has its text at once; then frames 3 and 6 rebuild it.
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "10", "30", "30", "30", "60", "60"}));
}

TEST(TextDisplayList, DisplaysAreDrawnInListOrderAndLeaveWhenTheyEnd) {
  DisplayWorld w;
  TextDisplayList list;
  list.AddBack(ScreenText("b", 0, 0, 2));
  list.AddBack(ScreenText("c", 0, 0, 1));
  // Added last but to the front, so it is drawn before "b" and "c".
  list.AddFront(ScreenText("a", 0, 0, 3));
  TextDisplay byCommand = ScreenText("d", 0, 0, 0);
  // The duration kind, not the count of 0, decides here; a timed display with nothing left would
  // not stay through all the steps.
  byCommand.duration = TextDuration::ByCommand;
  list.AddBack(byCommand);
  const auto size = [](const TextDisplay&) { return TextDisplayList::Size{8, 8}; };
  std::string drawn;
  const auto draw = [&](const TextDisplay& d) { drawn += d.text; };
  struct Step {
    bool advance;
    const char* drawn;
  };
  // A display is drawn before its frame is taken off. "c" with one frame is therefore still seen
  // in the first advancing step and missing from the next, "b" with two lasts until the third step
  // and "a" with three until the fourth.
  const Step steps[] = {
      {false, "abcd"},  // the pause view: drawn, nothing moves on
      {true, "abcd"},   // "c" has had its frame
      {true, "abd"},
      {true, "ad"},
      {true, "d"},      // ends only when its command ends it
  };
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame);
    drawn.clear();
    list.Frame(*w.world, ++frame, size, draw, s.advance);
    EXPECT_EQ(drawn, s.drawn);
  }
  // "d" is the only display left, so it is at index 0. Setting the flag does not remove it; the
  // next Frame does.
  list.displays()[0].ended = true;
  list.Frame(*w.world, ++frame, size, draw, true);
  EXPECT_TRUE(list.empty());
}

TEST(TextDisplay, ADisplayWhoseCharacterIsGoneBeforeItWasShownIsNotDrawnButRunsOut) {
  DisplayWorld w;
  TextDisplayList list;
  // No character has the id 99, so the display never gets a place on the screen.
  list.AddBack(TakenItemPicture(2, 5, 99));
  int drawn = 0;
  const auto size = [](const TextDisplay&) { return TextDisplayList::Size{32, 32}; };
  const auto draw = [&](const TextDisplay&) { ++drawn; };
  // Exactly the 30 frames a visible picture lasts: the count has to go down although nothing is
  // drawn, or the display would stay in the list.
  for (int frame = 0; frame < 30; ++frame) list.Frame(*w.world, frame, size, draw, true);
  EXPECT_EQ(drawn, 0);
  EXPECT_TRUE(list.empty());
}

class TextDisplayFrame : public test::GameDisplayWithFonts {
 protected:
  // The bounding box of the pixels that differ from palette colour 16.
  struct Box {
    // The box starts inside out, so the first differing pixel sets all four edges. If there is
    // none, right stays below left, which the test checks.
    int left = 640, top = 480, right = -1, bottom = -1;
  };
  static Box Drawn() {
    const std::vector<uint32_t> frame =
        render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette);
    // The comparison is by colour, not by palette index: a pixel of another index with the same
    // colour as entry 16 counts as background.
    const render::Rgb& c = render::CurrentDisplay()->palette[16];
    // Packed as opaque alpha, red, green, blue from the top byte down; it has to match the layout
    // of the converted frame, or no pixel would count as background.
    const uint32_t background = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    Box box;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (frame[static_cast<size_t>(y) * 640 + x] == background) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  }
};

TEST_F(TextDisplayFrame, AMessageThatWouldCoverTheStatusBarIsDrawnFromY20) {
  struct Case {
    const char* name;
    bool windowed;
    int left, top, right, bottom;  // what the frame shows
  };
  // Two 16 × 16 characters centred at x 320: 32 × 16 dots, a window six
  // dots around them.
  const Case cases[] = {
      {"plain text: inside its cells", false, 304, 20, 335, 35},
      {"windowed: the window's frame is the edge", true, 298, 20, 341, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = test::WorldFromRows({"...."});
    // Unclamped the plain text would start at 240 − 8 − 300 = −68, far above the screen.
    TextDisplay d = ScreenText("AB", 0, -300, 5);
    d.keepOnScreen = true;
    d.windowed = c.windowed;
    world->textDisplays.AddBack(d);
    StageView sheets;
    // This has to come before the displays are drawn: it clears what the previous case left and
    // lays the background that Drawn() looks for.
    render::DDFillAllPal(render::DDBackBuffer(), 16);
    RunTextDisplays(*world, sheets, render::DDBackBuffer(), true);
    const Box box = Drawn();
    EXPECT_GE(box.left, c.left);
    EXPECT_GE(box.top, c.top);
    EXPECT_LE(box.right, c.right);
    EXPECT_LE(box.bottom, c.bottom);
    EXPECT_GE(box.right, box.left);  // something was drawn
    // The letters need not fill their cells, so plain text is only held within its bounds. A
    // window's frame does reach its edge, so there the left and top must match exactly.
    if (c.windowed) {
      EXPECT_EQ(box.left, c.left);
      EXPECT_EQ(box.top, c.top);
    }
  }
}

}  // namespace
}  // namespace play
