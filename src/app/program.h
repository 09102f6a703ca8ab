#pragma once
// The program: entry, start-up, the game thread and the clean-up, holding
// what lives for the whole run (window, display, settings, lock). The run
// itself is program.cpp; the start-up, the display and the game loop each
// have their own file.

#include <atomic>
#include <memory>
#include <string>

#include "app/render_display.h"
#include "app/command_line.h"
#include "app/display_mode.h"
#include "app/editor_link.h"
#include "app/frame_mailbox.h"
#include "app/main_window.h"
#include "app/shell_input.h"
#include "app/window_sound_out.h"
#include "input/input_script.h"
#include "app/system_ini.h"
#include "core/worker_thread.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/window.h"
#include "music/music_player.h"
#include "sound/sound_system.h"

namespace app {

class Program {
 public:
  explicit Program(CommandLine commandLine);
  ~Program();

  // The whole run; returns the process exit code.
  int Run();

  // Parts a test may look at after (or during) a run.
  platform::Window* Window() { return window_.get(); }
  const SystemIni& Ini() const { return ini_; }
  const DisplayMode& Mode() const { return mode_; }
  long long FramesRun() const { return framesRun_.load(); }

 private:
  bool GuardedStartup();
  bool RunStartup();
  // Start-up step 27: the stage of "FreeStage" or of the command line.
  enum class DirectStart { None, Playing, Failed };
  DirectStart StartDirectly();
  // A start that cannot go on: the reason goes to the report log, and to
  // standard error when there is no window to show it.
  void ReportStartFailure(const std::string& reasonCp932);
  void InstallWorkerFaultHandlers();
  void ShutdownCleanup();
  // Closes the state trace and prints the last state hash when asked to.
  void FinishStateTrace();
  enum class Guard { Go, Declined, Failed };
  Guard GuardSingleInstance();
  platform::MessageBoxAnswer HeadlessAnswer() const;
  bool CreateMainWindow();
  bool LoadProjectData();
  bool LoadSystemIni();
  void ChooseDriver();
  bool InitDisplay();
  bool InitPaletteAndPictures();
  bool InitInputDevices();
  // Start-up step 25 (the sound) and its end.
  void InitSound();
  void CloseSound();
  void InitMusic();
  void TakeScreenshot();
  // A frame was run and shown (by the game loop or by a hold of the game).
  void FrameDone();
  int GameThread(core::WorkerThread& self);

  CommandLine cmd_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<RenderFrameDisplay> display_;
  std::unique_ptr<sound::SoundSystem> sound_;
  WindowSoundOut soundOut_;
  std::unique_ptr<music::MusicPlayer> music_;
  // The progress record's stage music (the music database entry of slot 4).
  int32_t stageMusic_ = 0;
  bool recordingMix_ = false;  // --sound-wav on the null device
  ShellInput shellInput_;
  std::unique_ptr<input::ScriptedInput> scriptedInput_;
  std::unique_ptr<platform::Clock> unpacedClock_;
  platform::Clock* clock_ = &platform::SystemClock();
  EditorLink editor_;
  FrameMailbox mailbox_;
  platform::InstanceLock lock_;
  SystemIni ini_;
  DisplayMode mode_;
  std::atomic<long long> framesRun_{0};
  bool headless_ = false;
  std::atomic<bool> workerFault_{false};
};

}  // namespace app
