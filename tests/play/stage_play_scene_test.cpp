// The stage-play scene driven frame by frame through the scene manager with
// scripted keys: the pause menu in the steps that honour it, hero 1's death
// and the lives that follow, and a hold of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "input/input_script.h"
#include "input/input_system.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/close_posted.h"
#include "play/flow/flow_runtime.h"
#include "play/flow_fixture.h"
#include "play/game_display.h"
#include "play/pictures/picture_display.h"
#include "play/play_fixture.h"
#include "data/databases.h"
#include "data/system_data.h"
#include "play/effects/effect_animation.h"
#include "play/scene/pause_entries.h"
#include "play/scene/stage_play_scene.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/frame.h"
#include "render/system_pictures.h"

namespace play {
namespace {

using Scene = StagePlayScene;

// Connects the scene manager to the global input state, whose devices the fixture's Keys replaces.
// The scripted keys thus take the same way through polling and menu input as real ones.
class SceneInput : public core::FrameInput {
 public:
  void PollPlayer1(int retryBase) override { input::PollPlayerInput(input::Input(), retryBase); }
  void PrepareMenuInput(int mask) override { input::PrepareMenuInput(input::Input(), static_cast<uint16_t>(mask)); }
};

// Notes what is asked for and plays nothing. Music for slots other than the stage's is dropped, so
// the list shows just the stage music, in the order of the requests.
struct Sounds : SoundOut {
  std::vector<int> played;
  // (music entry, loops) asked of the stage's slot.
  std::vector<std::pair<int, bool>> stageMusic;
  void PlaySound(int number) override { played.push_back(number); }
  void PlayMusic(int slot, int index, bool loop) override {
    if (slot == kStageMusicSlot) stageMusic.emplace_back(index, loop);
  }
  bool Played(int number) const { return std::find(played.begin(), played.end(), number) != played.end(); }
};

class StagePlaySceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion inside a helper leaves only that helper; the wrapper makes SetUp stop as
    // well when the display cannot be opened.
    ASSERT_NO_FATAL_FAILURE(test::OpenGameDisplay());
    core::ResetShellState();
    platform::SetErrorBoxHandler([this](std::string_view text) { errors.emplace_back(text); });
    core::Shell().appActive = 1;
    session = StageSession{};
    sounds.played.clear();
    sounds.stageMusic.clear();
    errors.clear();
    session.loaded = test::StageFromRows({"..........", "..........", "..........", "##########"});
    session.loaded.charas.push_back(test::PlacedHero(2, 2));
    session.loaded.showReadyCaption = 0;
    session.seed = 1;
    session.sound = &sounds;
    session.makeFlows = [](GameWorld& world) { return std::make_unique<FlowRuntime>(world, FlowResources{}); };
    manager.SetClock(&clock);
    manager.SetInput(&frameInput);
    // The scene is built from the session when the manager first needs it, not here. Tests can
    // therefore still change session.loaded, the lives and the other settings between SetUp and
    // StartPlaying. The scene also writes back to the session, which is how session.lives can be
    // checked later.
    manager.SetSceneFactory([this](int type, core::SceneManager& m) -> std::unique_ptr<core::Scene> {
      if (type != core::kStagePlayScene) return nullptr;
      return std::make_unique<StagePlayScene>(m, session);
    });
    manager.currentScene = core::kStagePlayScene;
    manager.fadeSpeed = 90;  // one frame of fade
    manager.targetFps = 60;
  }
  // Several tests call this and SetUp themselves to start a new scene for each case, so the pair
  // has to work repeatedly within one test. The scenes go first, while the display and the session
  // they use still exist; then the global input lets go of the scripted devices.
  void TearDown() override {
    manager.DestroyAll();
    input::Input().devices = nullptr;
    core::thPause().Exit();
    platform::SetErrorBoxHandler({});
    core::ResetShellState();
    render::DDRelease();
    platform::SetGameRoot(".");
  }

  // From now on the keys come from `script` (input script lines).
  void Keys(const std::string& script) {
    input::InputScript parsed;
    std::string error;
    ASSERT_TRUE(input::ParseInputScript(script, parsed, error)) << error;
    // The fixture owns the devices and the global input just points to them. A new script starts a
    // new frame count, so devices->Frame() tells how many input frames have been used since the
    // last call of Keys.
    devices = std::make_unique<input::ScriptedInput>(std::move(parsed));
    input::Input().devices = devices.get();
  }
  void Frames(int count) {
    // One call of the manager can use more than one input frame: a hold inside it polls and draws
    // its own frames before the call returns.
    for (int i = 0; i < count; ++i) ASSERT_EQ(manager.Frame(), 1);
  }
  // Plays `script` to its end.
  void Play(const std::string& script) {
    // The script is parsed a second time because Keys moves its own copy into the devices; this
    // one serves only to count the frames. "2 keys" is two frames with nothing pressed, "1 keys
    // SPACE" one frame with the space bar down.
    Keys(script);
    input::InputScript parsed;
    std::string error;
    input::ParseInputScript(script, parsed, error);
    Frames(static_cast<int>(parsed.TotalFrames()));
  }
  // Usable once a frame has been run, as the manager creates the scene then. The cast relies on
  // the factory making no other kind of scene.
  StagePlayScene& scene() { return static_cast<StagePlayScene&>(*manager.Current()); }
  // The fade-in and the start (no captions), then the play step.
  void StartPlaying() {
    Play("2 keys");
    ASSERT_EQ(scene().phase, Scene::kPlay);
  }
  // Hero 1 runs out of time after a second of play.
  void DieOfTime() {
    // The limit is set in the session before the scene exists, so this replaces StartPlaying and
    // cannot follow it. The two starting frames play nothing; the hero dies on the last of the 60
    // frames, at 60 a second.
    session.loaded.timeLimitOn = 1;
    session.loaded.timeLimit = 1;
    StartPlaying();
    Play("60 keys");
    ASSERT_TRUE(scene().world().Hero1()->dead);
  }

  // The frame last drawn, outside the middle of the screen where the menus are.
  std::vector<uint32_t> OutsideTheMenus() {
    const std::vector<uint32_t> frame =
        render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette);
    std::vector<uint32_t> outside;
    // Leaves out the rows from 160 to 319, which keeps 320 × 640 = 204,800 dots to compare.
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (y < 160 || y >= 320) outside.push_back(frame[static_cast<size_t>(y) * 640 + x]);
      }
    }
    return outside;
  }

  // The session, sounds, clock and input are declared before the manager, so they are destroyed
  // after it and outlive whatever scene it still holds.
  StageSession session;
  std::vector<std::string> errors;
  Sounds sounds;
  platform::ManualClock clock;
  SceneInput frameInput;
  core::SceneManager manager;
  std::unique_ptr<input::ScriptedInput> devices;
};

TEST_F(StagePlaySceneTest, AfterHeroOnesDeathHasPlayedOutALifeIsUsedOrTheGameIsOver) {
  struct Case {
    const char* name;
    int32_t lives;
    bool retryMenu;
    int step;  // after the death animation has ended
    int32_t livesAfter;
  };
  const Case cases[] = {
      {"unlimited lives stay", kUnlimitedLives, true, Scene::kRetryMenu, kUnlimitedLives},
      {"a life is used, the retry menu offers the stage again", 3, true, Scene::kRetryMenu, 2},
      {"a life is used, the stage starts again at once", 1, false, Scene::kReady, 0},
      {"no life left: game over", 0, true, Scene::kWaitKey, 0},
  };
  // Hero 1 dies with a character effect of a tenth of a second: its death
  // animation runs 7 drawn frames.
  data::ProjectDatabases& db = data::GameDatabases();
  // The databases are global and shared with the other tests, so the effects are put back at the
  // end.
  const auto savedEffects = db.charaEffects;
  db.charaEffects.resize(2);
  db.charaEffects[1] = {};
  db.charaEffects[1].kind = 1;
  db.charaEffects[1].params[0] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    session.loaded.charas[0].deathCharaEffect = 1;
    session.lives = c.lives;
    session.retryMenuAfterDeath = c.retryMenu;
    DieOfTime();
    EXPECT_TRUE(sounds.Played(8));
    // The play step goes on while the death animation runs.
    Play("5 keys");
    EXPECT_EQ(scene().phase, Scene::kPlay);
    EXPECT_EQ(scene().world().counters.playFrames, 65);
    EXPECT_FALSE(scene().world().Hero1()->deathAnimationEnded);
    // The frame in which the hero died drew the first of the seven, the five above the next five,
    // and this one the last. Only then is a life taken: 3 becomes 2, 1 becomes 0 and the stage is
    // still played again, while 0 means game over and unlimited lives do not change.
    Play("1 keys");
    EXPECT_EQ(scene().phase, c.step);
    EXPECT_EQ(scene().world().lives, c.livesAfter);
    EXPECT_EQ(session.lives, c.livesAfter);
    if (c.step == Scene::kReady) {
      // Set up anew: the hero lives and the clock starts again.
      EXPECT_FALSE(scene().world().Hero1()->dead);
      EXPECT_EQ(scene().world().counters.playFrames, 0);
    }
  }
  db.charaEffects = savedEffects;
}

TEST_F(StagePlaySceneTest, TheStageStartsItsMusicAndARestartKeepsItUnlessAFlowChangedIt) {
  session.loaded.bgm = 3;
  session.loaded.bgmOption = 1;
  session.loaded.timeLimitOn = 1;
  session.loaded.timeLimit = 1;  // hero 1 dies after a second, and the stage starts again
  session.lives = 5;
  session.retryMenuAfterDeath = false;
  StartPlaying();
  EXPECT_EQ(sounds.stageMusic, (std::vector<std::pair<int, bool>>{{3, true}}));
  // 70 frames are enough for the 60 up to the death and for the restart after it, but not for a
  // second death: the lives go from 5 to 4.
  Play("70 keys");
  ASSERT_EQ(session.lives, 4);
  EXPECT_EQ(sounds.stageMusic.size(), 1u) << "the same music goes on through the restart";

  // A flow played other music: the restart brings the stage's back.
  scene().world().PlayMusic(kStageMusicSlot, 8);
  Play("70 keys");
  ASSERT_EQ(session.lives, 3);
  // The restart compares the stage's music with what was last played. After 3 it asks for nothing,
  // after 8 it asks for 3 again, so three requests are noted over two restarts.
  EXPECT_EQ(sounds.stageMusic, (std::vector<std::pair<int, bool>>{{3, true}, {8, true}, {3, true}}));
}

TEST_F(StagePlaySceneTest, SpaceOpensThePauseMenuInPlayStageEndAndGameOverAndResumingRestoresStepAndSubStep) {
  struct Case {
    const char* name;
    bool noResultDisplay;
    int step;
    bool opens;
  };
  const Case cases[] = {
      {"play", false, Scene::kPlay, true},
      {"stage end", false, Scene::kStageEnd, true},
      {"stage end without a result screen", true, Scene::kStageEnd, false},
      {"game over", false, Scene::kWaitKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    session.loaded.noResultDisplay = c.noResultDisplay;
    if (c.step == Scene::kWaitKey) {
      session.lives = 0;
      DieOfTime();
      // Skips the death animation, so that one more frame is enough to reach the game over step.
      scene().world().Hero1()->deathAnimationEnded = true;
      Play("1 keys");
    } else {
      StartPlaying();
      if (c.step == Scene::kStageEnd) {
        scene().world().counters.stageResult = 1;  // a stage-clear command
        Play("1 keys");
      }
    }
    ASSERT_EQ(scene().phase, c.step);
    // A value planted for the test: finding it again after the menu shows that the sub-step was
    // restored and not just the step.
    scene().subState = 2;
    sounds.played.clear();
    Play("1 keys SPACE");
    if (!c.opens) {
      EXPECT_EQ(scene().phase, c.step);
      EXPECT_FALSE(sounds.Played(4));
      continue;
    }
    EXPECT_EQ(scene().phase, Scene::kPauseMenu);
    EXPECT_TRUE(sounds.Played(4));
    // The empty frame lets go of the space bar before X is pressed, so the cancel is a press of
    // its own.
    Play("1 keys\n1 keys X");  // cancel
    EXPECT_EQ(scene().phase, c.step);
    EXPECT_EQ(scene().subState, 2);
  }
}

TEST_F(StagePlaySceneTest, ThePauseMenuHidesTheStageWhenTheProjectAsksForIt) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "shown");
    TearDown();
    SetUp();
    session.hideStageWhilePaused = hide;
    StartPlaying();
    const std::vector<uint32_t> playing = OutsideTheMenus();
    Play("1 keys SPACE\n1 keys");
    ASSERT_EQ(scene().phase, Scene::kPauseMenu);
    const std::vector<uint32_t> paused = OutsideTheMenus();
    // Only the background, one colour everywhere.
    const bool backgroundOnly = std::all_of(paused.begin(), paused.end(), [&](uint32_t p) { return p == paused[0]; });
    EXPECT_EQ(backgroundOnly, hide);
    // With the stage shown, the dots outside the menu must match the last played frame exactly,
    // which also shows that nothing moves behind the menu. This works because OutsideTheMenus
    // leaves out the rows where the menu is drawn.
    EXPECT_EQ(paused == playing, !hide);
  }
}

TEST_F(StagePlaySceneTest, TheDatabasePicturesLoadUnlessTheSceneFollowsItselfAndAMissingOneClosesTheProgram) {
  data::ProjectDatabases& db = data::GameDatabases();
  const data::ProjectDatabases kept = db;
  struct Case {
    const char* name;
    int previousScene;
    bool closes;
  };
  const Case cases[] = {
      {"after another scene", core::kTitleScene, true},
      {"the next stage", core::kStagePlayScene, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    db = kept;
    StartPlaying();  // the pictures are loaded
    // The file is named only after the scene has loaded its pictures, so just a second load can
    // notice that it is missing. Setting phase to -1 starts the scene again, and previousScene
    // decides whether it loads: coming from the title it does, fails, shows the error and posts
    // the close; coming from itself it keeps what it has.
    db.effects.resize(1);
    db.effects[0].file = "bmp\\effect\\Gone.bmp";
    manager.previousScene = c.previousScene;
    scene().phase = -1;  // the scene starts again
    Play("1 keys");
    EXPECT_EQ(test::ClosePosted(), c.closes);
    EXPECT_EQ(errors.size(), c.closes ? 1u : 0u);
    if (c.closes) {
      EXPECT_EQ(errors[0], platform::Sjis("エフェクト bmp\\effect\\Gone.bmp 読み込み失敗！"));
    }
  }
  db = kept;
}

TEST_F(StagePlaySceneTest, AHoldWaitingForAKeyEndsOnAFreshPressAndTheButtonsStayMaskedUntilReleased) {
  StartPlaying();
  // The hold sees the keys of frames 1 to 3 and ends on the press in frame 3;
  // the play frames after it see Z held, released, pressed again.
  Keys("2 keys\n1 keys Z\n2 keys Z\n1 keys\n1 keys Z");
  sounds.played.clear();
  EXPECT_EQ(scene().HoldGameUntil(1, 0, true, 0), HoldEnd::Key);
  EXPECT_EQ(sounds.played, std::vector<int>{12});
  EXPECT_FALSE(core::thPause().HasThread());
  std::vector<int> buttons;
  for (int f = 0; f < 4; ++f) {
    Frames(1);
    buttons.push_back(scene().simulation().frameInput().buttons);
  }
  // Frames 4 and 5 have Z held over from the hold and are masked, frame 6 releases it, and the new
  // press in frame 7 arrives as button 1. Without the mask, the key that ended the hold would act
  // in the game as well.
  EXPECT_EQ(buttons, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(StagePlaySceneTest, AHoldWithADelayAndAFrameCountDrawsItsFramesThenThePlayGoesOn) {
  StartPlaying();
  Keys("20 keys");
  const int32_t playFrames = scene().world().counters.playFrames;
  EXPECT_EQ(scene().HoldGameUntil(0, 2, false, 3), HoldEnd::Frames);
  EXPECT_EQ(devices->Frame(), 5);  // 2 + 3 drawn frames and the one that ends the hold
  // The hold clears its own settings when it ends; -1 stands for no frame count. Left as they
  // were, they would carry over into the next hold.
  EXPECT_EQ(scene().holdState().delayFrames, 0);
  EXPECT_EQ(scene().holdState().frameCount, -1);
  EXPECT_EQ(scene().world().counters.playFrames, playFrames);  // the simulation stood still
  Frames(1);
  EXPECT_EQ(scene().world().counters.playFrames, playFrames + 1);
}

TEST_F(StagePlaySceneTest, WhileTheGameHoldsOnlyTheTimedPicturesThatHoldItRunDown) {
  StartPlaying();
  Keys("20 keys");
  // Two pictures alike but for holdsGame, each with 100 frames left. The hold of 3 frames takes
  // the holding one to 97 and leaves the other at 100; the played frame then takes one off both,
  // giving 96 and 99.
  auto timed = [](bool holdsGame) {
    PictureDisplay d;
    d.duration = PictureDuration::Timed;
    d.framesLeft = 100;
    d.holdsGame = holdsGame;
    return d;
  };
  PictureDisplayList& pictures = scene().world().pictureDisplays;
  pictures.Add(timed(false));
  pictures.Add(timed(true));
  EXPECT_EQ(scene().HoldGameUntil(3, 0, false, 3), HoldEnd::Frames);  // 3 frames drawn
  ASSERT_EQ(pictures.displays().size(), 2u);
  EXPECT_EQ(pictures.displays()[0].framesLeft, 100);
  EXPECT_EQ(pictures.displays()[1].framesLeft, 97);
  Frames(1);  // a played frame runs every one down
  EXPECT_EQ(pictures.displays()[0].framesLeft, 99);
  EXPECT_EQ(pictures.displays()[1].framesLeft, 96);
}

TEST_F(StagePlaySceneTest, TheEndOfAStageAddsItsScoreToTheTotalAndAnnouncesEachExtraLifeWhileTheGameHolds) {
  session.extraLifeEvery = 1000;
  session.lives = 3;
  session.totals.totalScore = 900;
  StartPlaying();
  // The stage is cleared with 1250 points: the total passes 1000 and 2000.
  scene().world().score = 1250;
  scene().world().counters.stageResult = 1;
  Keys("100 keys");
  sounds.played.clear();
  // This single call contains both announcements, each with its hold, so at least 60 input frames
  // go by inside it. The script has 100 to cover them. 900 + 1250 = 2150 passes two multiples of
  // 1000, which turns 3 lives into 5 and plays sound 15 twice.
  Frames(1);
  EXPECT_EQ(scene().phase, Scene::kStageEnd);
  EXPECT_EQ(session.totals.totalScore, 2150);
  EXPECT_EQ(scene().world().lives, 5);
  EXPECT_EQ(session.lives, 5);
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 15), 2);
  // Each announcement held the game for its 30 frames, and its icon ran
  // out with it.
  EXPECT_GE(devices->Frame(), 60);
  EXPECT_TRUE(scene().world().textDisplays.empty());
}

TEST_F(StagePlaySceneTest, APlayedFrameShowsTheTimeLeftAndTheWarningSoundsOnItsTicks) {
  struct Case {
    const char* name;
    int32_t warning;
    long warnings;  // in the first 60 frames of play
  };
  // With an interval of 30 ticks, 60 frames have room for two warnings. The time left goes from
  // 123 to 122 meanwhile, which is within a warning time of 123 but still above one of 100.
  const Case cases[] = {
      {"the time is within the warning time", 123, 2},
      {"the time is above the warning time", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::string failed;
    ASSERT_TRUE(render::LoadSystemPictures(failed)) << failed;
    session.loaded.timeLimitOn = 1;
    session.loaded.timeLimit = 123;
    session.loaded.timeWarning = c.warning;
    session.timeWarningInterval = 30;
    StartPlaying();
    sounds.played.clear();
    Play("60 keys");
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 13), c.warnings);
    // The frame shows 122 in the time digits of the system picture.
    const render::Palette& palette = render::CurrentDisplay()->palette;
    const std::vector<uint32_t> frame = render::PictureToRgb32(*render::DDBackBuffer(), palette);
    const render::DDSURFACEDATA& system = render::SystemPicture(render::SystemPictureId::System);
    const std::vector<uint32_t> digits = render::PictureToRgb32(system, palette);
    const int shown[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
      // The digits lie side by side in the system picture, 32 dots wide, from row 160: the 2
      // starts at x = 64. On the screen the three stand from (272, 24). A cell's first dot gives
      // its transparent colour; dots of that colour are skipped, since the stage shows through
      // there.
      const int sx = shown[i] * 32;
      const uint32_t key = digits[static_cast<size_t>(160) * system.width + sx];
      int opaque = 0;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const uint32_t p = digits[static_cast<size_t>(160 + y) * system.width + sx + x];
          if (p == key) continue;
          ++opaque;
          ASSERT_EQ(frame[static_cast<size_t>(24 + y) * 640 + 272 + i * 32 + x], p) << "digit " << i;
        }
      }
      // Makes sure that something was compared: a cell of one single colour would skip every dot
      // and pass.
      EXPECT_GT(opaque, 0);
    }
    render::ReleaseSystemPictures();
  }
}

TEST_F(StagePlaySceneTest, AGameWaitOfHeroOneHoldsTheGameForSixFramesATenth) {
  flow::cFlowCmd wait = test::Cmd(flow::kCmdGameWait);
  wait.param = {1};
  // The long wait after the game wait keeps the flow busy, so the second frame holds nothing and
  // uses just one input frame, from 7 to 8. During the hold playFrames stays at 1.
  session.loaded.charas[0].flows = {test::Flow({wait, test::Cmd(flow::kCmdWait, 100)})};
  StartPlaying();
  Keys("20 keys");
  Frames(1);
  EXPECT_EQ(devices->Frame(), 7);  // the play frame's own and the six of the hold
  EXPECT_EQ(scene().holdState().mode, 0);
  EXPECT_FALSE(scene().holdState().waitForKey);
  EXPECT_EQ(scene().world().counters.playFrames, 1);
  Frames(1);
  EXPECT_EQ(devices->Frame(), 8);
}

// Hero 1's limited view follows its sight when a command widens it: more
// of the stage shows once the status command has run.
TEST_F(StagePlaySceneTest, TheLimitedViewWidensWhenACommandWidensTheHerosSight) {
  session.loaded.backgrounds[0].colour = 5;
  session.loaded.charas[0].sightShape = 1;
  session.loaded.charas[0].sight = 2;
  // The status command is built by position: parameter 4 names the value to change, 6 says that
  // the new value is a constant, and 7 is that constant. The wait of 5 in front of it leaves time
  // to measure the narrow view first.
  flow::cFlowCmd widen = test::Cmd(flow::kCmdStatus);
  widen.param.assign(18, 0);
  widen.param[4] = flow::kStatusSight;
  widen.param[6] = flow::kSourceConstant;
  widen.param[7] = 10;
  session.loaded.charas[0].flows = {test::Flow({test::Cmd(flow::kCmdWait, 5), widen, test::Cmd(flow::kCmdWait, 100)})};
  const render::Rgb& c = render::CurrentDisplay()->palette[16];
  // Packs the colour as opaque red, green and blue in the layout of PictureToRgb32, so that the
  // dots can be compared directly. The background was given colour 5, the cover is counted by
  // palette entry 16.
  const uint32_t coverColour = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  auto covered = [&] {
    const std::vector<uint32_t> frame =
        render::PictureToRgb32(*render::DDBackBuffer(), render::CurrentDisplay()->palette);
    return std::count(frame.begin(), frame.end(), coverColour);
  };
  StartPlaying();
  const auto narrow = covered();
  EXPECT_GT(narrow, 640 * 480 * 9 / 10);  // a hole of 32 dots around the hero
  Play("40 keys");
  ASSERT_EQ(scene().world().Hero1()->def.sight, 10);
  const auto wide = covered();
  // Sight 2 is a radius of 32 dots and sight 10 one of 160, so the hole grows by about 77,000
  // dots. The bar of 20,000 is set far lower, so a circle cut off by the edge of the screen still
  // passes.
  EXPECT_LT(wide, narrow - 20000);  // about π × 160² more of the stage shows
}

TEST_F(StagePlaySceneTest, AnEffectPlaysOnWhileTheGameIsHeldForItAndStandsStillInOtherHolds) {
  // Effect 1 shows each of its four cells for 6 frames (it has no picture).
  data::ProjectDatabases& db = data::GameDatabases();
  const data::ProjectDatabases kept = db;
  db.effects.resize(2);
  db.effects[1] = {};
  for (int32_t cell = 0; cell < 4; ++cell) {
    db.effects[1].frames.emplace_back();
    db.effects[1].frames.back().cell = cell;
    db.effects[1].frames.back().time = 1;
  }
  // The steps are derived from the effects, so they have to be built again after the change;
  // otherwise the animation would not know the new frames. Restoring kept at the end brings back
  // both together.
  db.effectSteps = data::BuildEffectSteps(db.effects);
  struct Case {
    const char* name;
    int32_t mode;
    int32_t cellAfter;
  };
  for (const Case& c : {Case{"held for the effect", kEffectHoldMode, 1}, Case{"held for a message", 1, 0}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartPlaying();
    Keys("20 keys");
    GameWorld& world = scene().world();
    StartEffectAnimation(world, 1, 0, 0, 32, 32, false);
    ASSERT_EQ(world.effectAnimations.size(), 1u);
    // Six frames are exactly the time of one cell: in the effect's own hold mode the animation
    // moves from cell 0 to cell 1, in the message's hold it stays at 0.
    scene().HoldGame(c.mode, 0, false, 6);
    ASSERT_EQ(world.effectAnimations.size(), 1u);
    EXPECT_EQ(world.effectAnimations[0].player.CurrentCell(), c.cellAfter);
  }
  db = kept;
}

}  // namespace
}  // namespace play

namespace play {
namespace {

TEST(PauseEntries, RetryAndBackToTheMapDependOnTheModeTheProjectAndAClearedStage) {
  struct Case {
    const char* name;
    PlayMode mode;
    bool cleared;
    int switchOff;  // a project setting switched off (0: none)
    PauseEntries entries;
  };
  // The last two flags are the retry and the way back to the map. Story needs a cleared stage for
  // both, with settings 18 and 35 able to take one away. Challenge needs the clear and setting 22
  // for the retry and has no map. Free and replay offer the retry without a clear, and setting 18
  // does not take it from a replay.
  const Case cases[] = {
      {"story, cleared", PlayMode::Story, true, 0, {true, true, true, true}},
      {"story, not cleared", PlayMode::Story, false, 0, {true, true, false, false}},
      {"story, cleared, no retry", PlayMode::Story, true, 18, {true, true, false, true}},
      {"story, cleared, not back to the map", PlayMode::Story, true, 35, {true, true, true, false}},
      {"challenge, cleared", PlayMode::Challenge, true, 0, {true, true, true, false}},
      {"challenge, not cleared", PlayMode::Challenge, false, 0, {true, true, false, false}},
      {"challenge, cleared, no retry", PlayMode::Challenge, true, 22, {true, true, false, false}},
      {"free", PlayMode::Free, false, 0, {true, true, true, false}},
      {"replay", PlayMode::Replay, false, 18, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data::SystemData settings;
    // All three settings are on except the one named by the case, so a row shows the effect of a
    // single setting. 0 matches none of them and leaves all on.
    for (int number : {18, 22, 35}) settings.SetSetting(number, number == c.switchOff ? 0 : 1);
    EXPECT_EQ(PauseEntriesFor(c.mode, c.cleared, settings), c.entries);
  }
}

}  // namespace
}  // namespace play
