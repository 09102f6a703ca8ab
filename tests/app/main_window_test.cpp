/*
 * Drives app::MainWindow on a headless window and checks how it treats window messages, worker
 * threads and platform events. Tests either call WindowProc directly, or queue input and let
 * RunMessageLoop or PumpPlatformEvents handle it. The workers, the shell state, the main window's
 * queue and the log settings are shared by the whole process, so the fixture resets the state
 * before a test and ends the workers after it. Results are read from shell flags, handler
 * counters, leftover queue messages and log text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/main_window.h"
#include "core/shell.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/png.h"
#include "platform/text.h"

namespace {

using namespace core;
namespace fs = std::filesystem;

// A worker loop as the shell's threads run it: ends on WM_QUIT.
int QuitLoop(WorkerThread& self) {
  // The wait of 1 is kept short so that the loop returns to SuspensionPoint even while the queue
  // is empty.
  while (true) {
    self.SuspensionPoint();
    MessageQueue::Pending p;
    if (self.Queue().WaitTake(p, 1) && p.record.message == WM_QUIT) return 1;
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  // The reset has to come before the flags below, which put the shell in the state of a running
  // game with an open window. The trace log is switched on because several tests compare its text.
  void SetUp() override {
    ResetShellState();
    dir = fs::temp_directory_path() / ("q4_mainwindow_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::ConfigureTraceLog((dir / "EC_Game.txt").string(), true);
    ASSERT_TRUE(platform::OpenReportLog((dir / "Report_Game.txt").string()));
    window.Create({});
    Shell().mainWindowExists = true;
    Shell().gameStarted = 1;
    mainWindow = std::make_unique<app::MainWindow>(window, editor, mailbox);
  }
  void TearDown() override {
    // Exit is called on all four workers, started or not. Afterwards the trace log is turned off
    // before the folder holding it is removed.
    for (WorkerThread* w : {&thGame(), &thPause(), &thRanking(), &thLoader()}) w->Exit();
    platform::ConfigureTraceLog("EC_Game.txt", false);
    fs::remove_all(dir);
  }
  std::string Log(const char* name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Drains the queue, so a second call returns only what was posted since the first.
  std::vector<uint32_t> Posted() {
    std::vector<uint32_t> out;
    MessageQueue::Pending p;
    while (MainWindowQueue().Take(p)) out.push_back(p.record.message);
    return out;
  }

  fs::path dir;
  platform::HeadlessWindow window;
  app::EditorLink editor;
  app::FrameMailbox mailbox;
  std::unique_ptr<app::MainWindow> mainWindow;
};

TEST_F(MainWindowTest, ClosingEndsTheWorkersInOrderThenDestroysTheWindow) {
  thGame().Start(QuitLoop);
  thLoader().Start(QuitLoop);
  mainWindow->WindowProc({WM_CLOSE, 0, 0});
  EXPECT_FALSE(thGame().HasThread());
  EXPECT_FALSE(thLoader().HasThread());
  EXPECT_FALSE(window.Exists());
  EXPECT_FALSE(Shell().mainWindowExists);
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{WM_QUIT}));
  // thPause was not started, so it logs its Exit() line without the letters A to E, which a
  // running thread leaves. The loader goes first and the game thread last before WM_DESTROY.
  EXPECT_EQ(Log("EC_Game.txt"),
            "WM_CLOSE 成功！\n"
            "Exit A\nExit B\nExit C\nExit D\nExit E\n"  // thLoader
            "thPause.Exit()\n"
            "Exit A\nExit B\nExit C\nExit D\nExit E\n"  // thGame
            "thGame.Exit()\n"
            "WM_DESTROY\n");
}

TEST_F(MainWindowTest, ClosingDuringAHoldOnlyStopsTheHold) {
  thGame().Start(QuitLoop);
  thPause().Start(QuitLoop);
  mainWindow->WindowProc({WM_CLOSE, 0, 0});
  EXPECT_TRUE(Shell().quitRequested);
  // Without this wait the second WM_CLOSE could still find thPause running and again stop at the
  // hold.
  thPause().WaitEnd();  // the hold ends on the WM_QUIT it was sent
  EXPECT_TRUE(thGame().HasThread());
  EXPECT_TRUE(window.Exists());
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Log("EC_Game.txt"), "WM_CLOSE thPause.m_hThread\n");
  // The stage step then closes again, and this time the program ends.
  mainWindow->WindowProc({WM_CLOSE, 0, 0});
  EXPECT_FALSE(thGame().HasThread());
  EXPECT_FALSE(window.Exists());
}

TEST_F(MainWindowTest, ClosingSavesThePlacementOnlyWhenWindowedAndNotMinimised) {
  struct Case {
    const char* name;
    bool windowSetting;
    bool minimised;
    bool gameStarted;
    bool saved;
  };
  const Case cases[] = {
      {"windowed", true, false, true, true},
      {"full screen", false, false, true, false},
      {"minimised", true, true, true, false},
      {"before the game started", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The close in the previous case destroyed the window, so each case needs a new one.
    window.Create({});
    Shell().gameStarted = c.gameStarted;
    if (c.minimised) window.Minimise();
    bool saved = false;
    mainWindow->Hooks().windowModeSetting = [&] { return c.windowSetting; };
    mainWindow->Hooks().saveWindowPlacement = [&](const platform::WindowPlacement& p) {
      saved = true;
      EXPECT_EQ(p.clientWidth, 640);
      EXPECT_EQ(p.clientHeight, 480);
    };
    mainWindow->WindowProc({WM_CLOSE, 0, 0});
    EXPECT_EQ(saved, c.saved);
    // Discards the messages the close left in the queue, so that they don't pile up across cases.
    Posted();
  }
}

TEST_F(MainWindowTest, EscapeClosesAndOtherKeysDoNot) {
  mainWindow->WindowProc({WM_KEYDOWN, 65, 0});
  EXPECT_TRUE(Posted().empty());
  // 27 is the Escape key. It only posts WM_CLOSE; the close itself happens when that message is
  // handled.
  mainWindow->WindowProc({WM_KEYDOWN, 27, 0});
  EXPECT_EQ(Posted(), (std::vector<uint32_t>{WM_CLOSE}));
}

TEST_F(MainWindowTest, ReactivatingFullScreenDirect3DRestoresTheDeviceOnce) {
  int restores = 0;
  mainWindow->SetHandler(MSG_RESET_DEVICE, [&](uintptr_t, intptr_t) { return ++restores; });
  Shell().direct3D = true;
  Shell().fullScreen = true;
  mainWindow->WindowProc({WM_ACTIVATEAPP, 1, 0});
  // The application is already active here, so the counter must stay at 1.
  mainWindow->WindowProc({WM_ACTIVATEAPP, 1, 0});
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(Shell().appActive, 1);
  mainWindow->WindowProc({WM_ACTIVATEAPP, 0, 0});
  EXPECT_EQ(Shell().appActive, 0);
  Shell().fullScreen = false;  // windowed: no restore on activation
  mainWindow->WindowProc({WM_ACTIVATEAPP, 1, 0});
  EXPECT_EQ(restores, 1);
}

TEST_F(MainWindowTest, DialogsSuspendTheWorkersAndReportTheirResult) {
  thGame().Start(QuitLoop);
  bool suspendedDuring = false;
  // The flag is sampled inside the handler because the suspension has been lifted by the time
  // WindowProc returns.
  mainWindow->SetHandler(MSG_OPEN_STAGE, [&](uintptr_t, intptr_t) {
    suspendedDuring = thGame().SuspendRequested();
    return 1;
  });
  mainWindow->WindowProc({MSG_OPEN_STAGE, 0, 0});
  EXPECT_TRUE(suspendedDuring);
  EXPECT_FALSE(thGame().SuspendRequested());
  EXPECT_EQ(Shell().dialogDone, 1);
  EXPECT_EQ(Shell().dialogResult, 1);
  // No dialog there: not confirmed.
  Shell().dialogDone = 0;
  mainWindow->WindowProc({MSG_SAVE_REPLAY, 1, 0});
  EXPECT_EQ(Shell().dialogDone, 1);
  EXPECT_EQ(Shell().dialogResult, 0);
  mainWindow->WindowProc({MSG_NAME_ENTRY, 0, 0});
  EXPECT_EQ(Shell().nameEntryDone, 1);
}

TEST_F(MainWindowTest, RequestsWithoutAHandlerAreReportedOnce) {
  mainWindow->WindowProc({MSG_MUSIC, 1, 0});
  mainWindow->WindowProc({MSG_MUSIC, 2, 0});
  EXPECT_NE(Log("Report_Game.txt").find("message 1030: not available"), std::string::npos);
  // The first and last match are at the same position only if the line occurs once, although two
  // messages were sent.
  EXPECT_EQ(Log("Report_Game.txt").find("message 1030"), Log("Report_Game.txt").rfind("message 1030"));
}

TEST_F(MainWindowTest, WorkersSendRequestsThatTheLoopServes) {
  std::atomic<int> played{-1};
  mainWindow->SetHandler(MSG_PLAY_SE, [&](uintptr_t index, intptr_t) {
    played = static_cast<int>(index);
    return 1;
  });
  thGame().Start([](WorkerThread& self) {
    EXPECT_EQ(SendMainWindow(MSG_PLAY_SE, 5), 1);  // blocks until served
    PostMainWindow(WM_CLOSE);
    // The worker has to keep reading its queue after posting WM_CLOSE, since the close ends it
    // with WM_QUIT.
    return QuitLoop(self);
  });
  int code = mainWindow->RunMessageLoop();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(played, 5);
  EXPECT_FALSE(thGame().HasThread());
}

TEST_F(MainWindowTest, ScreenshotKeyWritesTheShownFrame) {
  platform::SetGameRoot(dir);
  std::vector<uint32_t> frame(4 * 3, 0xFF123456u);
  mailbox.Put({frame.data(), 4, 3, 4});
  window.PushEvent({platform::WindowEvent::Type::KeyDown, 0x7B});
  mainWindow->PumpPlatformEvents();
  // Put back before the first assertion, so a failure cannot leave later tests writing into the
  // temporary folder.
  platform::SetGameRoot(".");
  std::vector<fs::path> shots;
  for (auto& e : fs::directory_iterator(dir / "user_data" / "screenshots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  auto image = platform::ReadPng(shots[0]);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 4);
  // Index 5 in a picture 4 wide is x 1 on row 1 (1 * 4 + 1).
  EXPECT_EQ(image->pixels[5], 0xFF123456u);
}

TEST_F(MainWindowTest, MessageBoxesFromWorkersAreShownByTheWindowThread) {
  std::atomic<int> answer{-1};
  // ShowMessageBox returns to the worker only once the window thread, busy in RunMessageLoop, has
  // shown the box, so the close is posted after the answer is stored.
  thGame().Start([&](WorkerThread& self) {
    answer = static_cast<int>(mainWindow->ShowMessageBox("text", "caption", platform::MessageBoxButtons::YesNo));
    PostMainWindow(WM_CLOSE);
    return QuitLoop(self);
  });
  EXPECT_EQ(mainWindow->RunMessageLoop(), 0);
  EXPECT_EQ(answer, static_cast<int>(platform::MessageBoxAnswer::Yes));  // the headless answer
  EXPECT_EQ(window.MessageBoxesShown(), (std::vector<std::string>{"caption|text"}));
}

TEST_F(MainWindowTest, PlatformEventsBecomeMessages) {
  using T = platform::WindowEvent::Type;
  window.PushEvent({T::Activated});
  platform::WindowEvent key{T::KeyDown, 90};
  window.PushEvent(key);
  window.PushEvent({T::CloseRequested});
  // Pumping only queues the messages; they are taken below in the order the events were pushed.
  mainWindow->PumpPlatformEvents();
  MessageQueue::Pending p;
  ASSERT_TRUE(MainWindowQueue().Take(p));
  EXPECT_EQ(p.record.message, WM_ACTIVATEAPP);
  EXPECT_EQ(p.record.wParam, 1u);
  ASSERT_TRUE(MainWindowQueue().Take(p));
  EXPECT_EQ(p.record.message, WM_KEYDOWN);
  EXPECT_EQ(p.record.wParam, 90u);
  ASSERT_TRUE(MainWindowQueue().Take(p));
  EXPECT_EQ(p.record.message, WM_CLOSE);
}

}  // namespace
