#include "app/program.h"

#include <unistd.h>

#include "app/placeholder_scenes.h"
#include "app/system_report.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "data/boot_settings.h"
#include "defs/common_palette.h"
#include "data/data_folder.h"
#include "data/databases.h"
#include "data/game_system.h"
#include "data/record_io.h"
#include "data/system_data_load.h"
#include "data/window_placement.h"
#include "flow/game_read_context.h"
#include "input/input_system.h"
#include "platform/close_request.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/png.h"
#include "render/display.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"
#include "platform/random.h"
#include "platform/text.h"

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
  if (!platform::OpenReportLog("Report_Game.txt")) return 1;
  WriteSystemReport();

  // 2. Started by the editor for a test play.
  Shell().launchedByEditor = cmd_.testPlay ? 1 : 0;
  editor_.SetEndpoint(cmd_.editorEndpoint);

  // 3. One running copy at a time.
  if (!GuardSingleInstance()) return 0;

  // 4-6. The main window.
  if (!CreateMainWindow()) return 1;
  if (Shell().launchedByEditor) editor_.NotifyStarted();

  // 7. Start-up.
  if (!RunStartup()) {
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
  lock_.Release();
  return quitCode;
}

bool Program::GuardSingleInstance() {
  std::string path = cmd_.lockFile.empty() ? platform::InstanceLock::DefaultPath().string() : cmd_.lockFile;
  auto result = lock_.TryAcquire(path);
  if (result != platform::InstanceLock::Result::HeldByOther) return true;  // a lock we cannot make guards nothing
  // Ask before anything else exists, as the kit did: the box has no owner.
  platform::HeadlessWindow headlessAsk(HeadlessAnswer());
  std::unique_ptr<platform::Window> sdlAsk = cmd_.headless ? nullptr : platform::CreateSdlWindow();
  platform::Window& ask = sdlAsk ? *sdlAsk : static_cast<platform::Window&>(headlessAsk);
  auto answer = ask.ShowMessageBox(
      platform::Sjis("既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?"),
      platform::Sjis("二重起動"), platform::MessageBoxButtons::YesNo);
  if (answer != platform::MessageBoxAnswer::Yes) return false;
  if (!lock_.ReplaceHolder(kReplaceWaitMs)) {
    ask.ShowMessageBox(platform::Sjis("プログラムの終了に失敗しました。"), platform::Sjis("二重起動"),
                       platform::MessageBoxButtons::Ok);
    return false;
  }
  return true;
}

bool Program::CreateMainWindow() {
  if (!cmd_.headless) window_ = platform::CreateSdlWindow();
  if (!window_) {
    if (!cmd_.headless) platform::Report("no display available: running headless");
    window_ = std::make_unique<platform::HeadlessWindow>(HeadlessAnswer());
  }
  platform::WindowOptions options;
  options.clientWidth *= cmd_.scale;
  options.clientHeight *= cmd_.scale;
  options.maxClientWidth *= cmd_.scale;
  options.maxClientHeight *= cmd_.scale;
  if (!window_->Create(options)) {
    platform::ReportError("%s", platform::Sjis("ウインドウが生成出来ません！").c_str());
    return false;
  }
  Shell().mainWindowExists = true;
  mainWindow_ = std::make_unique<MainWindow>(*window_, editor_, mailbox_);
  // Message boxes are the window thread's: other threads ask it and wait.
  platform::SetErrorBoxHandler([this](std::string_view text) {
    mainWindow_->ShowMessageBox(std::string(text), platform::Sjis("エラー"), platform::MessageBoxButtons::Ok);
  });
  platform::SetCloseHandler([] { PostMainWindow(WM_CLOSE); });
  platform::InstallCloseSignalHandler();
  window_->SetScaling(cmd_.scaling == "smooth"    ? platform::Scaling::Smooth
                      : cmd_.scaling == "integer" ? platform::Scaling::Integer
                                                  : platform::Scaling::Nearest);
  window_->CentreOnDesktop();
  mainWindow_->Hooks().windowModeSetting = [this] { return ini_.windowMode != 0; };
  mainWindow_->Hooks().saveWindowPlacement = [](const platform::WindowPlacement& now) {
    data::WindowPlacement saved;
    saved.x = now.x;
    saved.y = now.y;
    saved.clientWidth = now.clientWidth;
    saved.clientHeight = now.clientHeight;
    saved.maximised = now.maximised ? 1 : 0;
    if (!data::SaveData(saved, platform::GamePathOrEmpty(data::kWindowPlacementPath)))
      platform::Report("%s could not be written", data::kWindowPlacementPath);
  };
  return true;
}

bool Program::LoadProjectData() {
  // 3. The data folder, made from "default" on a first start.
  std::string error;
  auto ask = [this](const std::string& text, const std::string& caption) {
    return mainWindow_->ShowMessageBox(text, caption, platform::MessageBoxButtons::YesNo) ==
           platform::MessageBoxAnswer::Yes;
  };
  if (!data::CreateDataFolder(ask, error)) {
    platform::ReportError("%s", error.c_str());
    return false;
  }
  // 4. The folders the game writes into.
  data::CreateStartupFolders();
  // 5. The ten databases.
  if (!data::LoadGameDatabases(error)) {
    platform::ReportError("%s", error.c_str());
    platform::ReportError("%s", platform::Sjis("データベースの読み込みに失敗…").c_str());
    return false;
  }
  // 6. The system settings.
  data::SystemData& system = data::GameSystemData();
  if (!data::LoadSystemData(system, error)) {
    platform::ReportError("%s", error.c_str());
    return false;
  }
  system.RepairMusicNumbers(data::GameDatabases().bgms.size());
  // From here on, flows read from palettes and stages are repaired against
  // this project's lists.
  flow::InstallGameReadContext(data::GameDatabases(), Shell().launchedByEditor != 0, system.Setting(7));
  return true;
}

bool Program::LoadSystemIni() {
  // The key names and their defaults come from the project's settings.
  ConfigKeys keys;
  auto stored = data::SystemIniKeys(data::GameSystemData());
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = {stored[i].key, stored[i].defaultValue};
  ini_ = SystemIniDefaults(keys);
  auto content = platform::ReadWholeFile(platform::GamePathOrEmpty("System.ini"));
  if (!content || !ParseSystemIni(*content, keys, ini_)) {
    platform::ReportError("%s", platform::Sjis("System.ini の読み込みに失敗しました！").c_str());
    ini_ = SystemIniDefaults(keys);
  }
  return true;
}

void Program::ChooseDriver() {
  if (ini_.direct3D < 2) return;
  data::BootSettings boot;
  data::LoadData(boot, platform::GamePathOrEmpty(data::kBootSettingsPath));  // a missing file keeps the defaults
  // The start-up dialog that would ask (unless `skipDialog`) is not part of
  // this player yet: its default choice stands.
  ini_.direct3D = boot.driverChoice == 1 ? 1 : 0;
}

bool Program::InitDisplay() {
  DisplayModeInput in;
  in.direct3D = ini_.direct3D == 1;
  in.windowMode = ini_.windowMode;
  in.bpp = ini_.bpp;
  in.vSync = ini_.vSync;
  in.desktopDepth = window_->DesktopDepth();
  const data::SystemData& system = data::GameSystemData();
  in.fullScreenDepthChoiceD3D = system.Setting(60);
  in.fullScreenDepthChoiceDD = system.Setting(61);
  in.rgbTransparentColour = system.Setting(25);
  mode_ = ResolveDisplayMode(in);
  if (!mode_.valid) {
    platform::ReportError("%s", mode_.errorCp932.c_str());
    return false;
  }
  if (mode_.bpp == 8) ini_.ddVideoStretch = 0;
  render::SetPresenter([this](const render::FrameComposer& compose) {
    mailbox_.PutComposed(render::kScreenWidth, render::kScreenHeight, compose);
    window_->Wake();
  });
  render::SetMessageBoxHook([this](std::string_view text, std::string_view caption, unsigned type) {
    bool yesNo = (type & 0xF) == 4;  // MB_YESNO
    auto answer = mainWindow_->ShowMessageBox(std::string(text), std::string(caption),
                                              yesNo ? platform::MessageBoxButtons::YesNo : platform::MessageBoxButtons::Ok);
    return answer == platform::MessageBoxAnswer::Yes ? 6 : answer == platform::MessageBoxAnswer::No ? 7 : 1;
  });
  render::DisplayMode renderMode{in.direct3D, mode_.bpp, mode_.windowed, mode_.vSync != 0};
  if (!render::DDInit(renderMode)) {
    platform::Trace("%s", platform::Sjis("DDInit失敗").c_str());
    return false;
  }
  // The window is always a blit target here, never a flipping chain.
  display_ = std::make_unique<RenderFrameDisplay>(renderMode, true);
  Shell().direct3D = in.direct3D;
  Shell().fullScreen = !mode_.windowed;
  Shell().displayInitialised = true;
  window_->SetResizable(mode_.resizable);
  // 16. A windowed game opens where it was when it last closed.
  bool maximised = !mode_.windowed && !in.direct3D;
  data::WindowPlacement saved;
  if (mode_.windowed && data::LoadData(saved, platform::GamePathOrEmpty(data::kWindowPlacementPath)).ok()) {
    window_->MoveTo(saved.x, saved.y);
    if (in.direct3D && ini_.windowMode == 2) window_->SetClientSize(saved.clientWidth, saved.clientHeight);
    maximised = saved.maximised != 0;
  }
  window_->Show(maximised);
  if (!mode_.windowed || cmd_.fullscreen) window_->ToggleFullscreen();
  platform::Report(mode_.windowed ? "Mode : Window\n" : "Mode : Fullscreen\n");
  platform::Report("Bpp : %d\n", mode_.bpp);
  return true;
}

bool Program::InitPaletteAndPictures() {
  // 18. The project palette and the transparent colour. Direct3D and 8-bit
  // displays cannot go on without the palette; the others still draw filled
  // areas from it, so it is loaded wherever it exists.
  const data::SystemData& system = data::GameSystemData();
  render::Palette palette{};
  bool needPalette = Shell().direct3D || mode_.bpp == 8;
  if (render::DDLoadPaletteFromFile(render::kProjectPalettePath, palette)) {
    render::DDSetPalette(palette);
  } else if (needPalette) {
    platform::Trace("%s", platform::Sjis("DDLoadPaletteFromFile失敗").c_str());
    return false;
  }
  bool ok = system.Setting(25) == 0
                ? render::DDSetTransmit(palette[0].r, palette[0].g, palette[0].b)
                : render::DDSetTransmit(static_cast<uint8_t>(system.Setting(26)), static_cast<uint8_t>(system.Setting(27)),
                                        static_cast<uint8_t>(system.Setting(28)));
  if (!ok) {
    platform::Trace("%s", platform::Sjis("DDSetTransmit失敗").c_str());
    return false;
  }
  platform::Trace("1");
  // 19. Presentation always copies the back buffer into the window here, so
  // the blit-instead-of-flip flag is always on (RenderFrameDisplay).
  // 20. The system picture set.
  std::string failed;
  if (!render::LoadSystemPictures(failed)) {
    platform::ReportError(platform::Sjis("%s の読み込みに失敗！").c_str(), failed.c_str());
    return false;
  }
  // 21. The three system fonts, in the project's face.
  render::SystemFontOptions fonts;
  fonts.faceIndex = system.Setting(5);
  fonts.d3dFontCache = ini_.d3dFontCache;
  fonts.ddFontCache = ini_.ddFontCache;
  fonts.decoration16 = system.Setting(4) != 0;
  fonts.centreHalfWidth16 = system.Setting(6) != 0;
  if (!render::CreateSystemFonts(fonts)) return false;
  platform::Trace("3");
  return true;
}

bool Program::RunStartup() {
  platform::SeedRandom(platform::SystemClock().NowMs());
  if (!LoadProjectData()) return false;
  LoadSystemIni();
  ChooseDriver();
  if (!cmd_.directFile.empty()) ini_.freeStage = platform::Utf8ToCp932(cmd_.directFile);

  SceneManager& scenes = Scenes();
  scenes.targetFps = 60;
  scenes.fadeSpeed = 10;
  input::SetRepeatAll(input::Input(), 18, 6);

  window_->SetTitle(data::GameSystemData().gameTitle);
  if (!InitDisplay()) return false;

  if (!InitPaletteAndPictures()) return false;
  if (!InitInputDevices()) return false;
  // 26. The common palette (the world map joins it with the front end).
  std::string error;
  if (!defs::LoadGameCommonPalette(error)) {
    platform::ReportError("%s", error.c_str());
    return false;
  }
  platform::Trace("4");

  if (cmd_.unpaced) {
    unpacedClock_ = std::make_unique<platform::ManualClock>(platform::SystemClock().NowMs());
    clock_ = unpacedClock_.get();
  }
  scenes.SetClock(clock_);
  scenes.SetDisplay(display_.get());
  scenes.SetInput(&shellInput_);
  scenes.SetShowFps(ini_.showFps);
  PlaceholderOptions placeholders;
  placeholders.colourStep = data::GameSystemData().Setting(33);
  placeholders.paletteCycling = data::GameSystemData().Setting(34);
  scenes.SetSceneFactory(PlaceholderSceneFactory(placeholders));
  return true;
}

bool Program::InitInputDevices() {
  input::InputSystem& in = input::Input();
  input::InitInput(in);
  in.devices = cmd_.headless ? &input::KeyboardOnlyDevices() : &input::MachineDevices();
  if (cmd_.inputFile.empty()) return true;
  std::string error;
  input::InputScript script;
  if (!input::LoadInputScript(cmd_.inputFile, script, error)) {
    platform::ReportError("%s: %s", cmd_.inputFile.c_str(), error.c_str());
    return false;
  }
  scriptedInput_ = std::make_unique<input::ScriptedInput>(std::move(script));
  in.devices = scriptedInput_.get();
  return true;
}

int Program::GameThread(WorkerThread& self) {
  while (true) {
    self.SuspensionPoint();
    MessageQueue::Pending pending;
    if (self.Queue().Take(pending)) {
      if (pending.record.message == WM_QUIT) {
        platform::Trace("GameLoop WM_QUIT!");
        return 1;
      }
      MessageQueue::Reply(pending, 0);
      continue;
    }
    if (!Shell().appActive) {
      clock_->SleepMs(1);
      continue;
    }
    if (!Scenes().Frame()) {
      PostMainWindow(WM_CLOSE);
      return 1;
    }
    long long frames = ++framesRun_;
    long long shotAt = cmd_.screenshotAt > 0 ? cmd_.screenshotAt : cmd_.frames;
    if (!cmd_.screenshotFile.empty() && frames == shotAt) TakeScreenshot();
    if (cmd_.frames > 0 && frames == cmd_.frames) PostMainWindow(WM_CLOSE);
  }
}

void Program::TakeScreenshot() {
  render::Display* display = render::CurrentDisplay();
  if (!display) return;
  if (!platform::WritePng(cmd_.screenshotFile, render::kScreenWidth, render::kScreenHeight, display->ComposeFrame()))
    platform::Report("screenshot %s could not be written", cmd_.screenshotFile.c_str());
}

void Program::ShutdownCleanup() {
  if (Shell().displayInitialised) render::ReportSystemFontCounters();
  Scenes().DestroyAll();
  Scenes().SetDisplay(nullptr);
  display_.reset();
  render::ReleaseSystemFonts();
  render::ReleaseSystemPictures();
  render::DDRelease();
  render::SetPresenter(nullptr);
  render::SetMessageBoxHook(nullptr);
  Shell().displayInitialised = false;
  platform::SetErrorBoxHandler(nullptr);
  platform::SetCloseHandler(nullptr);
}

}  // namespace app
