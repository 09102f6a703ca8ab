#include "app/program.h"

#include <iostream>

#include "app/system_report.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "platform/close_request.h"
#include "platform/log.h"
#include "platform/text.h"
#include "render/display.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"

// The whole run: logs, the single-instance guard, the main window, the
// start-up, the game thread, the message loop and the clean-up.
namespace app {

using namespace core;

namespace {
constexpr int kReplaceWaitMs = 10000;
}

platform::MessageBoxAnswer Program::HeadlessAnswer() const {
  return cmd_.answer == "no" ? platform::MessageBoxAnswer::No : platform::MessageBoxAnswer::Yes;
}

Program::Program(CommandLine commandLine) : cmd_(std::move(commandLine)) {}
Program::~Program() = default;

int Program::Run() {
  // 1. Logs. The report log is created empty at every start; without it the
  // program cannot tell anyone anything and ends at once.
  platform::ConfigureTraceLog("EC_Game.txt", cmd_.trace);
  if (!platform::OpenReportLog("Report_Game.txt")) {
    std::cerr << "q4play: the report log Report_Game.txt cannot be created in the game folder\n";
    return 1;
  }
  WriteSystemReport();
  if (!platform::Cp932ConverterAvailable()) {
    const char* missing = "the system's CP932 text converter (iconv) is missing: Japanese texts cannot be shown";
    platform::Report("%s", missing);
    std::cerr << "q4play: " << missing << "\n";
  }

  // 2. Started by the editor for a test play.
  Shell().launchedByEditor = cmd_.testPlay ? 1 : 0;
  editor_.SetEndpoint(cmd_.editorEndpoint);

  // 3. One running copy at a time.
  switch (GuardSingleInstance()) {
    case Guard::Go: break;
    case Guard::Declined: return 0;
    case Guard::Failed: return 1;
  }

  // 4-6. The main window.
  if (!CreateMainWindow()) return 1;
  if (Shell().launchedByEditor) editor_.NotifyStarted();

  // 7. Start-up.
  InstallWorkerFaultHandlers();
  if (!GuardedStartup()) {
    ShutdownCleanup();
    if (Shell().launchedByEditor) editor_.NotifyStartFailed();
    return 1;
  }

  // 8. The game thread.
  Shell().gameStarted = 1;
  thGame().Start([this](WorkerThread& self) { return GameThread(self); });
  thGame().PostThreadMessage(WM_APP);

  // 9-10. Messages until the window is gone, then the clean-up.
  int quitCode = mainWindow_->RunMessageLoop();
  ShutdownCleanup();
  FinishStateTrace();
  lock_.Release();
  return workerFault_ ? kWorkerFaultExitCode : quitCode;
}

// Nothing thrown during the start-up ends the process without a word.
bool Program::GuardedStartup() {
  try {
    return RunStartup();
  } catch (const std::exception& e) {
    ReportStartFailure(std::string("the start-up stopped on an error: ") + e.what());
    return false;
  }
}

void Program::ReportStartFailure(const std::string& reasonCp932) {
  platform::ReportAndTrace("%s", reasonCp932.c_str());
  if (headless_) std::cerr << "q4play: " << platform::Cp932ToUtf8ForDisplay(reasonCp932) << "\n";
}

// A worker that fails closes the game in order and the run ends with the
// fault status; a worker that will not end still lets the editor know the
// test play is over before the process stops.
void Program::InstallWorkerFaultHandlers() {
  WorkerFaultHandlers handlers;
  handlers.procedureFailed = [this](WorkerThread&) {
    workerFault_ = true;
    PostMainWindow(WM_CLOSE);
  };
  handlers.givingUp = [this](WorkerThread&) {
    if (Shell().launchedByEditor) editor_.NotifyEnded();
  };
  SetWorkerFaultHandlers(std::move(handlers));
}

Program::Guard Program::GuardSingleInstance() {
  std::string path = cmd_.lockFile.empty() ? platform::InstanceLock::DefaultPath().string() : cmd_.lockFile;
  auto result = lock_.TryAcquire(path);
  if (result == platform::InstanceLock::Result::Failed)
    platform::Report("the single-instance lock %s cannot be used: another copy could run at the same time", path.c_str());
  if (result != platform::InstanceLock::Result::HeldByOther) return Guard::Go;  // a lock we cannot make guards nothing
  // Ask before anything else exists, as the kit did: the box has no owner.
  platform::HeadlessWindow headlessAsk(HeadlessAnswer());
  std::unique_ptr<platform::Window> sdlAsk = cmd_.headless ? nullptr : platform::CreateSdlWindow();
  platform::Window& ask = sdlAsk ? *sdlAsk : static_cast<platform::Window&>(headlessAsk);
  auto answer = ask.ShowMessageBox(
      platform::Sjis("既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?"),
      platform::Sjis("二重起動"), platform::MessageBoxButtons::YesNo);
  if (answer != platform::MessageBoxAnswer::Yes) return Guard::Declined;
  if (!lock_.ReplaceHolder(kReplaceWaitMs)) {
    platform::Report("%s is held by process %d, which could not be replaced", path.c_str(),
                     static_cast<int>(lock_.HolderPid()));
    ask.ShowMessageBox(platform::Sjis("プログラムの終了に失敗しました。"), platform::Sjis("二重起動"),
                       platform::MessageBoxButtons::Ok);
    return Guard::Failed;
  }
  return Guard::Go;
}

void Program::ShutdownCleanup() {
  CloseSound();
  if (Shell().displayInitialised) render::ReportSystemFontCounters();
  Scenes().DestroyAll();
  Scenes().SetDisplay(nullptr);
  display_.reset();
  render::ReleaseSystemFonts();
  render::ReleaseSystemPictures();
  render::DDRelease();
  render::SetPresenter(nullptr);
  render::SetFrameSeen(true);
  render::SetMessageBoxHook(nullptr);
  Shell().displayInitialised = false;
  platform::SetErrorBoxHandler(nullptr);
  platform::SetCloseHandler(nullptr);
  SetWorkerFaultHandlers({});
}

}  // namespace app
