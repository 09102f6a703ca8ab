/*
 * Drives SceneManager one Frame at a time with a manual clock, a recording display and scenes that
 * log each call, so order, pacing and failures can be checked without a window or real waiting. A
 * scene asks for a change with GoTo, its leave step completes the request, and the next Frame
 * replaces the object. Requests to the window go to the shared MainWindowQueue, which a test
 * drains itself or, for a blocking request, serves from a second thread. The event log and the
 * scripted behaviours are globals, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/scene_manager.h"
#include "core/shell.h"
#include "platform/log.h"

namespace {

using namespace core;

// What the scenes of a test did, in order ("0:new", "0:init", "0:step1" …).
std::vector<std::string> events;

// Scripts one scene type. Init reads throwInInit and Middle reads next, so a test sets them before
// the frame that runs that step.
struct Behaviour {
  bool throwInInit = false;
  int next = -1;  // the step after Enter goes to this scene (-1: stay)
};
Behaviour behaviours[kSceneTypeCount];

// A three-step scene whose phase picks the step: Enter at 0 moves on to 1, Middle repeats there
// until it has a scene to go to, and Leave then finishes the change.
class TestScene : public Scene {
 public:
  TestScene(SceneManager& m, int type) : Scene(m, type, 3) {
    events.push_back(std::to_string(type) + ":new");
    SetSteps({[this] { Enter(); }, [this] { Middle(); }, [this] { Leave(); }});
  }
  ~TestScene() override { events.push_back(std::to_string(type()) + ":delete"); }
  void Init() override {
    // Logged before the throw, so a failing Init still shows up in the events.
    events.push_back(std::to_string(type()) + ":init");
    if (behaviours[type()].throwInInit) throw SceneError("picture set missing");
  }
  void Enter() override {
    events.push_back(std::to_string(type()) + ":enter");
    phase = 1;
  }
  void Middle() {
    events.push_back(std::to_string(type()) + ":middle");
    if (behaviours[type()].next >= 0) GoTo(behaviours[type()].next);
  }
  void Leave() override {
    events.push_back(std::to_string(type()) + ":leave");
    // A scene going to its own type is not destroyed, so its phase has to be put back by hand. A
    // scene of another type starts afresh in a new object.
    if (nextScene() == type()) phase = -1;  // kept scenes run Init again
    FinishLeave();
  }
  int nextScene() const { return manager_.nextScene; }
};

// Starts out as a windowed DirectDraw display that works; tests switch single flags to change
// that.
class RecordingDisplay : public FrameDisplay {
 public:
  bool direct3D = false, windowed = true, vSync = false, blit = false, lost = false, restores = true;
  std::vector<PresentKind> presents;
  std::vector<std::pair<int, std::string>> counters;
  bool IsDirect3D() const override { return direct3D; }
  bool IsWindowed() const override { return windowed; }
  bool VSync() const override { return vSync; }
  bool BlitInsteadOfFlip() const override { return blit; }
  bool RestoreLostSurfaces() override { return restores; }
  void DrawFrameCounter(int layout, const std::string& text) override { counters.emplace_back(layout, text); }
  bool Present(PresentKind kind) override {
    // Recorded even when the display is lost, so a failed presentation still appears in presents.
    // Returning false is what reports the loss.
    presents.push_back(kind);
    return !lost;
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Needed at the start as well as for the first test: the previous fixture's manager logs
    // deletions when it is destroyed after its test body.
    events.clear();
    for (auto& b : behaviours) b = {};
    ResetShellState();
    manager.SetClock(&clock);
    manager.SetDisplay(&display);
    manager.targetFps = 60;
    manager.fadeSpeed = 10;
    manager.SetSceneFactory([](int type, SceneManager& m) { return std::make_unique<TestScene>(m, type); });
  }
  // The messages posted to the main window so far.
  std::vector<uint32_t> Posted() {
    // Draining also empties the shared queue, so the next case in a loop sees only its own
    // messages. Each record is answered, which would release a sender blocked on it.
    std::vector<uint32_t> out;
    MessageQueue::Pending p;
    while (MainWindowQueue().Take(p)) {
      out.push_back(p.record.message);
      MessageQueue::Reply(p, 0);
    }
    return out;
  }

  // The manager is given pointers to the clock and the display. Members are destroyed in reverse
  // order, so declaring these first keeps them alive until the manager is gone.
  platform::ManualClock clock{1000};
  RecordingDisplay display;
  SceneManager manager;
};

TEST_F(SceneManagerTest, FirstFrameCreatesTheTitleAndRunsInitBeforeItsFirstStep) {
  EXPECT_EQ(manager.Frame(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"0:new", "0:init", "0:enter"}));
  manager.Frame();
  EXPECT_EQ(events.back(), "0:middle");
}

TEST_F(SceneManagerTest, SwitchHappensInTheNextFrameAndDestroysTheOldScene) {
  behaviours[0].next = 3;
  manager.Frame();  // enter
  manager.Frame();  // middle: GoTo(3)
  manager.Frame();  // leave: currentScene = 3
  EXPECT_EQ(manager.currentScene, 3);
  EXPECT_NE(manager.SceneOf(0), nullptr);  // not inside the frame that switched
  events.clear();
  manager.Frame();
  // The old scene is deleted before the new one is built, and the new one runs Init and its first
  // step within the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"0:delete", "3:new", "3:init", "3:enter"}));
  EXPECT_EQ(manager.previousScene, 0);
  EXPECT_EQ(manager.SceneOf(0), nullptr);
}

TEST_F(SceneManagerTest, ASceneGoingToItsOwnTypeIsKeptAndInitRunsAgain) {
  behaviours[0].next = 0;
  manager.Frame();
  // The three frames are enter, middle with GoTo(0), and leave.
  manager.Frame();
  manager.Frame();  // leave to itself, phase back to -1
  events.clear();
  manager.Frame();
  // Neither a delete nor a new appears: the same object goes through Init again.
  EXPECT_EQ(events, (std::vector<std::string>{"0:init", "0:enter"}));
}

TEST_F(SceneManagerTest, ATypeOutsideTheSixCreatesNothingButStillDestroys) {
  manager.Frame();
  manager.SwitchScene(7);
  EXPECT_EQ(manager.SceneOf(0), nullptr);
  for (int t = 0; t < kSceneTypeCount; ++t) EXPECT_EQ(manager.SceneOf(t), nullptr);
}

TEST_F(SceneManagerTest, AnExceptionInInitClosesTheProgramInOrder) {
  behaviours[0].throwInInit = true;
  EXPECT_EQ(manager.Frame(), 1);
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{WM_CLOSE}));
  // Its step still runs at phase 0, so the frame completes normally.
  EXPECT_EQ(events.back(), "0:enter");
}

TEST_F(SceneManagerTest, FailingToCreateASceneClosesTheProgram) {
  // thrower runs inside the scene factory, so the exception leaves the factory before any scene
  // exists.
  struct Case {
    const char* name;
    std::function<void()> thrower;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }},
      {"text exception", [] { throw SceneError("no pictures"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> boxes;
    platform::SetErrorBoxHandler([&](std::string_view t) { boxes.emplace_back(t); });
    manager.SetSceneFactory([&](int, SceneManager&) -> std::unique_ptr<Scene> {
      c.thrower();
      return nullptr;
    });
    // A failed creation leaves no current scene, so the second case's Frame tries again and calls
    // the factory just set.
    EXPECT_EQ(manager.Frame(), 1);
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{WM_CLOSE}));
    // The handler refers to boxes, which ends with this pass of the loop, so it must be removed
    // first.
    platform::SetErrorBoxHandler(nullptr);
    // Only the allocation failure shows an error box; a SceneError closes the program without one
    // here.
    if (std::string(c.name) == "out of memory") {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "\x83\x81\x83\x82\x83\x8a\x82\xaa\x95\x73\x91\xab\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x49");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(SceneManagerTest, FrameCounterDrawsInTheChosenLayout) {
  struct Case {
    int showFps;
    int layout;  // 0: nothing drawn
  };
  // 5 has no layout of its own and is drawn as layout 1.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 1}}) {
    SCOPED_TRACE(c.showFps);
    display.counters.clear();
    manager.SetShowFps(c.showFps);
    manager.Frame();
    if (c.layout == 0) {
      EXPECT_TRUE(display.counters.empty());
    } else {
      ASSERT_EQ(display.counters.size(), 1u);
      EXPECT_EQ(display.counters[0].first, c.layout);
    }
  }
}

TEST_F(SceneManagerTest, FrameCounterTextShowsRateAndAverageOnceKnown) {
  manager.SetShowFps(1);
  manager.Frame();
  EXPECT_EQ(manager.FrameCounterText(), "FPS 0( 0)");
  for (int i = 0; i < 80; ++i) manager.Frame();  // paced at 16 ms: 1.3 s
  // The average stays at 0 because the manual clock moves only while a frame waits, so the work
  // itself takes no time. Both numbers are padded to two characters.
  EXPECT_EQ(manager.FrameCounterText(), "FPS64( 0)");  // frames 0..63 of 16 ms: the 64th ends the second
}

TEST_F(SceneManagerTest, DirectDrawFramesArePacedBySixteenMilliseconds) {
  uint32_t start = clock.NowMs();
  for (int i = 0; i < 11; ++i) manager.Frame();
  // The first frame starts at once, so 11 frames have 10 waits between them: 10 * 16 = 160.
  EXPECT_EQ(clock.NowMs() - start, 160u);
}

TEST_F(SceneManagerTest, PresentationFollowsModeAndStageRate) {
  using K = FrameDisplay::PresentKind;
  struct Case {
    const char* name;
    bool windowed, blit, stage;
    int fps;
    K kind;
  };
  // Skipping the wait takes both a stage and a fast rate: 120 in a stage presents at once, but 120
  // on the title still waits for the blank. In full screen, 61 in a stage is already enough to
  // copy instead of flip.
  const Case cases[] = {
      {"windowed waits for the blank", true, false, false, 60, K::WindowedAfterVBlank},
      {"windowed, fast stage: no wait", true, false, true, 120, K::Windowed},
      {"windowed, fast rate but no stage", true, false, false, 120, K::WindowedAfterVBlank},
      {"full screen flips", false, false, false, 60, K::Flip},
      {"full screen blit flag copies", false, true, false, 60, K::Copy},
      {"full screen fast stage copies", false, false, true, 61, K::Copy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    display.windowed = c.windowed;
    display.blit = c.blit;
    display.presents.clear();
    // Writing currentScene directly is enough, as the next Frame brings the scene object into line
    // with it.
    manager.currentScene = c.stage ? kStagePlayScene : kTitleScene;
    manager.targetFps = c.fps;
    manager.Frame();
    ASSERT_EQ(display.presents.size(), 1u);
    EXPECT_EQ(display.presents[0], c.kind);
  }
}

TEST_F(SceneManagerTest, LostDirectDrawDisplayEndsTheFrameLoop) {
  display.restores = false;
  // 0 tells the caller to stop calling Frame. Surface recovery comes before the scene, so not even
  // a new scene is logged.
  EXPECT_EQ(manager.Frame(), 0);
  EXPECT_TRUE(events.empty());  // no scene step ran
  display.direct3D = true;  // Direct3D skips surface recovery
  EXPECT_EQ(manager.Frame(), 1);
}

TEST_F(SceneManagerTest, LostDirect3DDeviceRestoresWhenWindowedAndMinimisesFullScreen) {
  display.direct3D = true;
  display.lost = true;
  // Windowed: the restore request is sent, and blocks until served.
  std::thread windowThread([] {
    MessageQueue::Pending p;
    ASSERT_TRUE(MainWindowQueue().WaitTake(p, 5000));
    EXPECT_EQ(p.record.message, MSG_RESET_DEVICE);
    MessageQueue::Reply(p, 1);
  });
  EXPECT_EQ(manager.Frame(), 1);  // the frame itself goes on
  // Joined before the full-screen half, so this thread cannot take the message that the main
  // thread looks for next.
  windowThread.join();
  display.windowed = false;
  manager.Frame();
  MessageQueue::Pending p;
  // The minimise request is posted, not sent: Frame came back with nobody serving the queue, and
  // the record is already there without waiting.
  ASSERT_TRUE(MainWindowQueue().Take(p));
  EXPECT_EQ(p.record.message, WM_SYSCOMMAND);
  EXPECT_EQ(p.record.wParam, SC_MINIMIZE);
}

TEST_F(SceneManagerTest, StageSceneReceivesTheFrameRate) {
  manager.currentScene = kStagePlayScene;
  // 70 frames at 16 ms span 69 * 16 = 1104 ms. The 64th, at 1008 ms, closes the first second, and
  // the next one is still running, so the rate stays 64.
  for (int i = 0; i < 70; ++i) manager.Frame();
  EXPECT_EQ(manager.SceneOf(kStagePlayScene)->frameRate, manager.fps());
  EXPECT_EQ(manager.fps(), 64);
}

}  // namespace
