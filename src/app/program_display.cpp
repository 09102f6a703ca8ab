/*
 * Opens the window, settles the display mode and prepares what drawing needs, in three steps that
 * must run in order. CreateMainWindow comes before any project data is read, so that later
 * failures and questions have a window to appear in. InitDisplay then needs the loaded settings
 * and System.ini values, and InitPaletteAndPictures needs the drawing layer and the mode
 * InitDisplay left in mode_. Composed frames travel from the drawing layer through mailbox_ to the
 * window, while message boxes go through mainWindow_. A false result ends the start.
 */
#include "app/program.h"

#include <string>

#include "core/shell.h"
#include "data/game_system.h"
#include "data/record_io.h"
#include "data/window_placement.h"
#include "platform/close_request.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "render/display.h"
#include "render/system_pictures.h"
#include "render/text/system_fonts.h"

// The window, the display mode, the drawing layer and the system pictures.
namespace app {

using namespace core;

bool Program::CreateMainWindow() {
  if (!cmd_.headless) window_ = platform::CreateSdlWindow();
  // Reached both when headless was requested and when no SDL window could be made. headless_
  // records the outcome, cmd_.headless only the request, so start failures still reach standard
  // error in the second case.
  if (!window_) {
    if (!cmd_.headless) platform::Report("no display available: running headless");
    window_ = std::make_unique<platform::HeadlessWindow>(HeadlessAnswer());
    headless_ = true;
  }
  platform::WindowOptions options;
  // The opening size and the maximum grow by the same factor: a scale of 2 doubles all four
  // values.
  options.clientWidth *= cmd_.scale;
  options.clientHeight *= cmd_.scale;
  options.maxClientWidth *= cmd_.scale;
  options.maxClientHeight *= cmd_.scale;
  if (!window_->Create(options)) {
    platform::ReportError("%s", platform::Sjis("ウインドウが生成出来ません！").c_str());
    return false;
  }
  Shell().mainWindowExists = true;
  // Holds a reference to *window_, so window_ must outlive it; the handlers below call through
  // mainWindow_ and are therefore set after it exists.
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
  // Read at the time of the call, not now: System.ini is loaded only later, during the start-up.
  mainWindow_->Hooks().windowModeSetting = [this] { return ini_.windowMode != 0; };
  // Writes the record that InitDisplay reads back on the next start; a failed write is reported
  // and nothing more.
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

// Hooks set here stay in place when a later step returns false; ShutdownCleanup, which Run calls
// after a failed start-up, removes them.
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
  // Video stretching is off in 8-bit colour, whatever System.ini asked for.
  if (mode_.bpp == 8) ini_.ddVideoStretch = 0;
  // The frame goes into the mailbox before the wake-up, so the woken window finds it there.
  render::SetPresenter([this](const render::FrameComposer& compose) {
    mailbox_.PutComposed(render::kScreenWidth, render::kScreenHeight, compose);
    window_->Wake();
  });
  render::SetMessageBoxHook([this](std::string_view text, std::string_view caption, unsigned type) {
    // The low four bits hold the button set: 0x24, a yes/no box with a question icon, gives 4.
    bool yesNo = (type & 0xF) == 4;  // MB_YESNO
    auto answer = mainWindow_->ShowMessageBox(std::string(text), std::string(caption),
                                              yesNo ? platform::MessageBoxButtons::YesNo : platform::MessageBoxButtons::Ok);
    // Win32 answer codes: 6 is IDYES, 7 is IDNO and 1 is IDOK.
    return answer == platform::MessageBoxAnswer::Yes ? 6 : answer == platform::MessageBoxAnswer::No ? 7 : 1;
  });
  render::DisplayMode renderMode{in.direct3D, mode_.bpp, mode_.windowed, mode_.vSync != 0};
  if (!render::DDInit(renderMode)) {
    ReportStartFailure(platform::Sjis("DDInit失敗") + ": the drawing layer cannot be set up for " +
                       std::to_string(mode_.bpp) + "-bit colour");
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
  // Without a readable record the window stays centred, and maximised keeps the value chosen
  // above.
  if (mode_.windowed && data::LoadData(saved, platform::GamePathOrEmpty(data::kWindowPlacementPath)).ok()) {
    window_->MoveTo(saved.x, saved.y);
    // Position and maximised state return in every windowed mode, the size only with Direct3D and
    // window mode 2.
    if (in.direct3D && ini_.windowMode == 2) window_->SetClientSize(saved.clientWidth, saved.clientHeight);
    maximised = saved.maximised != 0;
  }
  window_->Show(maximised);
  // The command line can fill the screen in a windowed mode too; Shell().fullScreen was set from
  // mode_ alone.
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
  // Zeroed so that entry 0 is defined below even when no palette file loads.
  render::Palette palette{};
  bool needPalette = Shell().direct3D || mode_.bpp == 8;
  if (render::DDLoadPaletteFromFile(render::kProjectPalettePath, palette)) {
    render::DDSetPalette(palette);
  } else if (needPalette) {
    ReportStartFailure(platform::Sjis("DDLoadPaletteFromFile失敗") + ": " + render::kProjectPalettePath +
                       " is missing or holds no palette");
    return false;
  }
  // Setting 25 at 0 takes palette entry 0 as the transparent colour; otherwise settings 26 to 28
  // give red, green and blue, cut to their low eight bits, so 256 becomes 0.
  bool ok = system.Setting(25) == 0
                ? render::DDSetTransmit(palette[0].r, palette[0].g, palette[0].b)
                : render::DDSetTransmit(static_cast<uint8_t>(system.Setting(26)), static_cast<uint8_t>(system.Setting(27)),
                                        static_cast<uint8_t>(system.Setting(28)));
  if (!ok) {
    ReportStartFailure(platform::Sjis("DDSetTransmit失敗") + ": the transparent colour cannot be set");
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

}  // namespace app
