// The pictures the flows show ("ピクチャーの表示"): where each position mode
// puts them with the camera moved, how fixed and scrolling ones follow the
// camera, the layer behind and in front of the stage, the stretched size,
// the count-down of timed ones (also while the game is held), the hold of a
// waiting one, addressing, removal, and a picture file that is missing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/shell.h"
#include "data/databases.h"
#include "flow/flow_enums.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/close_posted.h"
#include "play/command_fixture.h"
#include "play/commands/display_position.h"
#include "play/game_display.h"
#include "play/pictures/picture_display.h"
#include "play/scene/stage_view.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/frame.h"

namespace play::test {
namespace {

// The default game's picture list: 1 the 480 × 160 logo, 2 the 640 × 480 help.
constexpr int32_t kLogo = 1;
constexpr int32_t kHelp = 2;

// The parameter positions of "ピクチャーの表示".
enum : size_t {
  // The values are indices into a command's param, which lets a test name only the parameters it
  // sets, as in {kScale, 50}; the rest keep what Show starts from.
  kPicture = 0, kMode = 1, kBlockX = 2, kBlockY = 3, kOffsetX = 4, kOffsetY = 5, kLayer = 6, kScale = 7,
  kDuration = 8, kTime = 9, kWait = 10, kFixed = 11, kAddressable = 12, kIdentifier = 13, kOneFrame = 14,
};

// Starts from a picture command at 100 % with duration 1, which is until the stage ends, then
// writes the given pairs over it in order, so a later pair for the same index wins.
flow::cFlowCmd Show(std::initializer_list<std::pair<size_t, int32_t>> params) {
  flow::cFlowCmd c = Command(flow::kCmdPicture, {{kScale, 100}, {kDuration, 1}});
  for (const auto& [i, v] : params) {
    // Grows the list with zeros up to the index before writing. With 10 entries, setting index 13
    // gives 14, of which 10 to 12 are zero.
    if (i >= c.param.size()) c.param.resize(i + 1, 0);
    c.param[i] = v;
  }
  return c;
}

// One call of HoldGame: its four arguments and the state of the picture list at that moment. The
// defaulted comparison lets a test compare whole vectors of calls at once.
struct Hold {
  int32_t mode;
  int32_t delay;
  bool key;
  int32_t frames;
  // Taken during the call, so a 1 here proves that the picture was added before the hold began,
  // which the list after the command can't show.
  size_t picturesDuring;
  bool operator==(const Hold&) const = default;
};

// Stands in for the part that holds the game. HoldGame notes the call and returns at once without
// drawing or counting down, so a picture gone after a hold was not removed by frames passing in
// here.
struct RecordingHolder : GameHolder {
  explicit RecordingHolder(const GameWorld& w) : world(w) {}
  void HoldForFrames(int32_t) override {}
  bool HoldGame(int32_t mode, int32_t delay, bool key, int32_t frames) override {
    holds.push_back({mode, delay, key, frames, world.pictureDisplays.displays().size()});
    return key;
  }
  // A reference, not a copy: the number of displays is read afresh at each call, and the world
  // must outlive the holder.
  const GameWorld& world;
  std::vector<Hold> holds;
};

class PictureDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGameDisplay());
    core::ResetShellState();
    // Error texts are collected instead of shown, so a test can compare them. The handler captures
    // the fixture, which is why TearDown puts an empty one in its place.
    platform::SetErrorBoxHandler([this](std::string_view text) { errors.emplace_back(text); });
    // Three entries make the indices 1 and 2 valid. Entry 0 stays without a file, since picture 0
    // in a command means removal.
    databases.pictures.resize(3);
    databases.pictures[kLogo].file = "bmp\\picture\\Logo.bmp";
    databases.pictures[kHelp].file = "bmp\\picture\\Help.bmp";
    fw.world.databases = &databases;
  }
  void TearDown() override {
    // The displays hold surfaces, so they are dropped while the display is still open, before
    // DDRelease.
    fw.world.pictureDisplays.Clear();
    platform::SetErrorBoxHandler({});
    core::ResetShellState();
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  const std::vector<PictureDisplay>& Shown() const { return fw.world.pictureDisplays.displays(); }
  // The drawn widths of the displays, in list order (tells them apart).
  std::vector<int32_t> Widths() const {
    std::vector<int32_t> widths;
    for (const PictureDisplay& d : Shown()) widths.push_back(d.width);
    return widths;
  }

  // Declared before fw, whose world points to it, so it is destroyed after fw.
  data::ProjectDatabases databases;
  CommandWorld fw;
  std::vector<std::string> errors;
};

// A blank picture of `width` × `height` filled with palette entry `colour`.
std::unique_ptr<render::DDSURFACEDATA> Filled(int width, int height, int colour) {
  auto picture = std::make_unique<render::DDSURFACEDATA>();
  render::DDCreateSurface(picture.get(), width, height, 0, true);
  render::DDFillPal(picture.get(), 0, 0, width, height, colour);
  return picture;
}

// The colour of a palette entry as 0xFFRRGGBB, the form in which Frame holds its pixels: red 1,
// green 2, blue 3 gives 0xFF010203. Both read the current display's palette, so a drawn pixel can
// be compared with the entry it was filled with.
uint32_t Entry(int index) {
  const render::Rgb& c = render::CurrentDisplay()->palette[static_cast<size_t>(index)];
  return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

// A copy of the pixels as they are when it is built. Later drawing does not change it, so each
// redraw needs a new Frame.
struct Frame {
  std::vector<uint32_t> pixels;
  explicit Frame(const render::DDSURFACEDATA& picture)
      : pixels(render::PictureToRgb32(picture, render::CurrentDisplay()->palette)) {}
  // Rows are taken to be 640 pixels long, which fits the back buffer but not the small pictures
  // from Filled. The position is not checked against the size.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
};

TEST(DisplayTopLeft, EachModeFromTheCameraTheBoxesOrTheStageBlocks) {
  DisplaySurroundings around;
  around.cameraX = 420;
  around.cameraY = 370;
  // Left, top, width and height: the centre is (520 + 16, 420 + 24) = (536, 444). Width and height
  // differ, so a calculation that swaps them fails the row for this box.
  around.chara = {520, 420, 32, 48};
  around.hero = {360, 380, 16, 32};
  // Stage blocks are counted from inside the margin: block 2 begins at (2 + 10) * 32 = 384, and
  // with offset 5 the display's left edge is at 389.
  around.mapMargin = 10;
  struct Row {
    const char* name;
    int32_t mode;
    double x, y;
  };
  // A 240 × 80 display at block (2, 3), offsets (5, −7).
  const Row rows[] = {
      {"screen centre", kDisplayScreenCentre, 420 + 320 - 120 + 5, 370 + 240 - 40 - 7},
      {"on the commanding character", kDisplayOnCharacter, 520 + 16 - 120 + 5, 420 + 24 - 40 - 7},
      {"on hero 1", kDisplayOnHero, 360 + 8 - 120 + 5, 380 + 16 - 40 - 7},
      {"screen blocks", kDisplayScreenBlocks, 420 + 64 + 5, 370 + 96 - 7},
      {"stage blocks with the margin", kDisplayStageBlocks, (2 + 10) * 32 + 5, (3 + 10) * 32 - 7},
      {"an unknown mode is the screen centre", 9, 420 + 320 - 120 + 5, 370 + 240 - 40 - 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DisplayPoint p = DisplayTopLeft({row.mode, 2, 3, 5, -7, 240, 80}, around);
    EXPECT_DOUBLE_EQ(p.x, row.x);
    EXPECT_DOUBLE_EQ(p.y, row.y);
  }
}

TEST_F(PictureDisplayTest, EachPositionModePutsThePictureOnTheStageWithTheCameraMoved) {
  // The half dot must not reach the picture's place: centred on the screen it is expected at
  // exactly 420 + 320 - 120 + 5 = 625, not 625.5.
  fw.world.scrollX.position = kMapMargin * kBlockDots + 100.5;  // camera at stage dot (420, 370)
  fw.world.scrollY.position = kMapMargin * kBlockDots + 50;
  Character& hero = fw.Place(40, 60, 0, true);    // box at stage dot (360, 380)
  Character& chara = fw.Place(200, 100);          // box at stage dot (520, 420)
  // The rows add 16 as half a character's size, which holds only for boxes of 32 dots. A different
  // default size stops the test here instead of giving puzzling positions below.
  ASSERT_EQ(hero.width, 32);
  ASSERT_EQ(chara.height, 32);
  struct Row {
    const char* name;
    int32_t mode;
    bool fixed;
    double x, y;  // stage dots, screen dots when fixed
  };
  // The logo at 50 %: 240 × 80, at block (2, 3), offsets (5, −7).
  const Row rows[] = {
      {"screen centre", 0, false, 420 + 320 - 120 + 5, 370 + 240 - 40 - 7},
      {"on the commanding character", 1, false, 520 + 16 - 120 + 5, 420 + 16 - 40 - 7},
      {"on hero 1", 2, false, 360 + 16 - 120 + 5, 380 + 16 - 40 - 7},
      {"screen blocks", 3, false, 420 + 64 + 5, 370 + 96 - 7},
      {"stage blocks", 4, false, (2 + 10) * 32 + 5, (3 + 10) * 32 - 7},
      {"screen centre, fixed", 0, true, 320 - 120 + 5, 240 - 40 - 7},
      {"stage blocks, fixed", 4, true, (2 + 10) * 32 + 5 - 420, (3 + 10) * 32 - 7 - 370},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Commands add to the list, so without this the second row would find two displays and look at
    // the first row's.
    fw.world.pictureDisplays.Clear();
    // The command is run by chara, not the hero, so mode 1 and mode 2 give different places.
    fw.Run(chara, Show({{kPicture, kLogo}, {kMode, row.mode}, {kBlockX, 2}, {kBlockY, 3}, {kOffsetX, 5},
                        {kOffsetY, -7}, {kScale, 50}, {kFixed, row.fixed ? 1 : 0}}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].width, 240);
    EXPECT_EQ(Shown()[0].height, 80);
    EXPECT_EQ(Shown()[0].fixed, row.fixed);
    // A fixed picture is stored in screen dots, the camera already taken off. For stage blocks
    // that gives 389 - 420 = -31, so a place left of the screen is kept and not pulled in.
    EXPECT_DOUBLE_EQ(Shown()[0].x, row.x);
    EXPECT_DOUBLE_EQ(Shown()[0].y, row.y);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(PictureDisplayTest, AFixedPictureStaysOnTheScreenAndAnotherScrollsWithTheStage) {
  PictureDisplayList list;
  PictureDisplay fixed;
  fixed.picture = Filled(8, 8, 40);
  fixed.width = fixed.height = 8;
  fixed.fixed = true;
  fixed.x = 100;
  fixed.y = 100;
  fixed.layer = kPictureInFront;
  list.Add(std::move(fixed));
  PictureDisplay scrolling;
  scrolling.picture = Filled(8, 8, 41);
  scrolling.width = scrolling.height = 8;
  scrolling.x = 1000 + 300;  // stage dots
  scrolling.y = 500 + 200;
  scrolling.layer = kPictureInFront;
  list.Add(std::move(scrolling));

  render::DDSURFACEDATA* back = render::DDBackBuffer();
  // Entry 16 is used by neither picture, so a pixel that still has it was not drawn on.
  render::DDFillAllPal(back, 16);
  // The scrolling picture's left edge lands at 1300 - 1040 = 260 and its top at 700 - 500 = 200,
  // while the fixed one stays at (100, 100) whatever the camera.
  list.Draw(back, kPictureInFront, 1040, 500);  // the camera moved 40 dots right
  const Frame frame(*back);
  EXPECT_EQ(frame.At(100, 100), Entry(40));
  EXPECT_EQ(frame.At(107, 107), Entry(40));
  EXPECT_EQ(frame.At(260, 200), Entry(41));
  EXPECT_EQ(frame.At(300, 200), Entry(16));  // where it was before the camera moved
  // Only the layer asked for is drawn.
  render::DDFillAllPal(back, 16);
  list.Draw(back, kPictureBehindStage, 1040, 500);
  EXPECT_EQ(Frame(*back).At(100, 100), Entry(16));
}

TEST_F(PictureDisplayTest, AScaleOtherThan100StretchesThePicture) {
  for (const int32_t scale : {50, 200}) {
    SCOPED_TRACE(scale);
    PictureDisplayList list;
    PictureDisplay d;
    d.picture = Filled(10, 6, 40);
    // The stretch comes from width and height differing from the picture's own size: 10 × 6
    // becomes 5 × 3 at 50 % and 20 × 12 at 200 %.
    d.width = 10 * scale / 100;
    d.height = 6 * scale / 100;
    d.fixed = true;
    list.Add(std::move(d));
    render::DDSURFACEDATA* back = render::DDBackBuffer();
    render::DDFillAllPal(back, 16);
    // No layer was set on the display, so being drawn here also shows that a new one belongs
    // behind the stage.
    list.Draw(back, kPictureBehindStage, 0, 0);
    const Frame frame(*back);
    const int w = 10 * scale / 100;
    const int h = 6 * scale / 100;
    // The last pixel inside, then the first beyond the right and the bottom edge; at 50 % these
    // are (4, 2), (5, 2) and (4, 3).
    EXPECT_EQ(frame.At(w - 1, h - 1), Entry(40));
    EXPECT_EQ(frame.At(w, h - 1), Entry(16));
    EXPECT_EQ(frame.At(w - 1, h), Entry(16));
  }
}

TEST_F(PictureDisplayTest, APictureBehindTheStageIsCoveredByItsBlocksAndOneInFrontCoversThem) {
  auto world = WorldFromRows({"........", "........", "##..####"}, 1);
  world->stage.backgrounds[0].colour = 16;
  for (auto& b : world->stage.blocks) b.graphic = 1;
  world->map.Build(world->stage);
  // Puts the camera at the first block inside the margin, so block (0, 0) is at the screen's
  // corner and the picture at stage dot (352, 384) covers screen dots 32 to 95 across and 64 to 95
  // down.
  world->scrollX.position = 320;
  world->scrollY.position = 320;
  StageView view;
  std::string failed;
  ASSERT_TRUE(view.LoadPictures(*world, failed)) << failed;
  struct Row {
    const char* name;
    int32_t layer;
    bool coversBlock;
  };
  for (const Row& row : {Row{"behind", kPictureBehindStage, false}, Row{"in front", kPictureInFront, true}}) {
    SCOPED_TRACE(row.name);
    world->pictureDisplays.Clear();
    // Over the last block of column 1 and the gap of column 2 (row 2).
    PictureDisplay d;
    d.picture = Filled(64, 32, 40);
    d.width = 64;
    d.height = 32;
    d.x = 320 + 32;
    d.y = 320 + 64;
    d.layer = row.layer;
    world->pictureDisplays.Add(std::move(d));
    render::DDSURFACEDATA* back = render::DDBackBuffer();
    // Draws the layer behind the stage itself, before the blocks. The front layer needs the
    // separate call after it; in the other order the blocks would cover it.
    view.Draw(*world, back);
    DrawPictureDisplays(*world, back, kPictureInFront);  // the scene's place for the front layer
    const Frame frame(*back);
    EXPECT_EQ(frame.At(80, 80), Entry(40));  // over the gap: seen either way
    // Dot 48 lies in the block of column 1 (32 to 63), dot 80 in the gap of column 2 (64 to 95).
    EXPECT_EQ(frame.At(48, 80) == Entry(40), row.coversBlock);
  }
}

TEST_F(PictureDisplayTest, ATimedPictureCountsDownEachDrawnFrameAndWhileHeldOnlyOneThatHoldsTheGame) {
  Character& c = fw.Place(0, 0);
  struct Row {
    const char* name;
    // The braces in rows keep the lists' arrays alive as long as rows itself. A Row copied out of
    // it would not, so the loop takes references.
    std::initializer_list<std::pair<size_t, int32_t>> params;
    int32_t frames;  // drawn frames it stays for: its time + 1
  };
  const Row rows[] = {
      {"two tenths", {{kPicture, kLogo}, {kDuration, 2}, {kTime, 2}}, 13},
      {"one frame", {{kPicture, kLogo}, {kDuration, 2}, {kTime, 2}, {kOneFrame, 1}}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw.world.pictureDisplays.Clear();
    fw.Run(c, Show(row.params));
    // Runs one count fewer than the row's number, and the picture must still be there; the next
    // count removes it. A tenth is 6 frames, so two tenths are 12 counts survived and the 13th
    // removes.
    for (int i = 1; i < row.frames; ++i) fw.world.pictureDisplays.CountDown(false);
    EXPECT_EQ(Shown().size(), 1u);
    fw.world.pictureDisplays.CountDown(false);
    EXPECT_TRUE(Shown().empty());
  }

  // While the game is held only the display of a waiting command runs out.
  PictureDisplayList list;
  PictureDisplay plain;
  plain.duration = PictureDuration::Timed;
  // With 0 left, the next count that applies to a display removes it. All three displays start so,
  // and differ only in what decides whether it applies.
  plain.framesLeft = 0;
  list.Add(std::move(plain));
  PictureDisplay holding;
  holding.duration = PictureDuration::Timed;
  holding.holdsGame = true;
  holding.framesLeft = 0;
  list.Add(std::move(holding));
  // Keeps the default duration, until the stage ends, for which framesLeft does not matter: it
  // outlasts both counts.
  PictureDisplay untilEnd;
  untilEnd.framesLeft = 0;
  list.Add(std::move(untilEnd));
  list.CountDown(true);
  ASSERT_EQ(list.displays().size(), 2u);
  // The plain timed display is now first, which shows that the waiting one was taken from between
  // the two others and their order kept.
  EXPECT_FALSE(list.displays()[0].holdsGame);
  list.CountDown(false);
  ASSERT_EQ(list.displays().size(), 1u);
  EXPECT_EQ(list.displays()[0].duration, PictureDuration::UntilStageEnd);
}

TEST_F(PictureDisplayTest, AWaitingPictureHoldsTheGameByKeyOrTimeAndGoesWhenTheHoldEnds) {
  RecordingHolder holder(fw.world);
  fw.world.holder = &holder;
  Character& c = fw.Place(0, 0);
  struct Row {
    const char* name;
    int32_t duration;
    std::vector<Hold> holds;
    size_t shownAfter;
  };
  // Three tenths give 18 frames, handed over even when a key is awaited. Only the key flag tells
  // the two holds apart, and a picture that lasts until the stage ends does not hold at all
  // despite its wait parameter.
  const Row rows[] = {
      {"until the key", 0, {{3, 0, true, 18, 1}}, 0},
      {"for its time", 2, {{3, 0, false, 18, 1}}, 0},
      {"until the stage ends: no hold", 1, {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw.world.pictureDisplays.Clear();
    holder.holds.clear();
    fw.Run(c, Show({{kPicture, kLogo}, {kDuration, row.duration}, {kTime, 3}, {kWait, 1}}));
    EXPECT_EQ(holder.holds, row.holds);
    EXPECT_EQ(Shown().size(), row.shownAfter);
  }
  // Without wait nothing holds and the picture stays.
  holder.holds.clear();
  fw.world.pictureDisplays.Clear();
  fw.Run(c, Show({{kPicture, kLogo}, {kDuration, 0}}));
  EXPECT_TRUE(holder.holds.empty());
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(PictureDisplayTest, AnAddressedPictureIsReplacedAtItsPlaceOrRemovedAndPicture0RemovesAll) {
  Character& c = fw.Place(0, 0);
  auto show = [&](int32_t picture, int32_t scale, bool addressable, int32_t id) {
    fw.Run(c, Show({{kPicture, picture}, {kScale, scale}, {kAddressable, addressable ? 1 : 0}, {kIdentifier, id}}));
  };
  show(kLogo, 100, true, 5);   // 480 wide
  // Shares identifier 5 but is not addressable, so the later replacement of 5 must pass it by and
  // its width of 240 must stay.
  show(kLogo, 50, false, 5);   // 240 wide, not addressable
  show(kLogo, 10, true, 6);    // 48 wide
  EXPECT_EQ(Widths(), (std::vector<int32_t>{480, 240, 48}));
  show(kHelp, 100, true, 5);   // takes the place of the first
  EXPECT_EQ(Widths(), (std::vector<int32_t>{640, 240, 48}));
  show(kHelp, 50, true, 7);    // a new identifier goes to the end
  EXPECT_EQ(Widths(), (std::vector<int32_t>{640, 240, 48, 320}));
  show(0, 100, true, 6);       // removes the one addressed
  EXPECT_EQ(Widths(), (std::vector<int32_t>{640, 240, 320}));
  show(0, 100, true, 8);       // none with that identifier: nothing
  EXPECT_EQ(Widths(), (std::vector<int32_t>{640, 240, 320}));
  // Not addressed, so the identifier is ignored and the list is emptied, the picture that was
  // never addressable included.
  show(0, 100, false, 0);      // every picture goes
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PictureDisplayTest, AMissingPictureFileIsReportedByNameAndClosesTheProgram) {
  databases.pictures[kHelp].file = "bmp\\picture\\Gone.bmp";
  Character& c = fw.Place(0, 0);
  fw.Run(c, Show({{kPicture, kHelp}}));
  // The whole list is compared, so a second message would fail too. The expected text is converted
  // because the message is in Shift-JIS.
  EXPECT_EQ(errors, std::vector<std::string>{platform::Sjis("bmp\\picture\\Gone.bmp 読み込み失敗！")});
  EXPECT_TRUE(test::ClosePosted());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PictureDisplayTest, NothingHappensWhileTheProgramIsClosing) {
  Character& c = fw.Place(0, 0);
  fw.Run(c, Show({{kPicture, kLogo}}));
  // The flag is shared shell state, not part of the fixture's world; the shell reset around each
  // test keeps it from reaching the next one.
  core::Shell().quitRequested = true;
  fw.Run(c, Show({{kPicture, kHelp}}));
  // Without the closing flag the command before would add a width of 640 and this one would empty
  // the list. A lone 480 shows that both were skipped.
  fw.Run(c, Show({{kPicture, 0}}));
  EXPECT_EQ(Widths(), std::vector<int32_t>{480});
}

}  // namespace
}  // namespace play::test
