#include "app/program.h"

#include "app/game_scenes.h"
#include "app/placeholder_scenes.h"
#include "app/run_seed.h"
#include "core/scene_manager.h"
#include "core/shell.h"
#include "data/boot_settings.h"
#include "data/data_folder.h"
#include "data/databases.h"
#include "data/game_system.h"
#include "data/record_io.h"
#include "data/system_data_load.h"
#include "defs/common_palette.h"
#include "flow/game_read_context.h"
#include "input/input_system.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

// Start-up: the project's data and settings, the input devices and the scene
// manager, in the order the game needs them.
namespace app {

using namespace core;

bool Program::RunStartup() {
  SeedRandomNumbers(cmd_, platform::SystemClock());
  if (!LoadProjectData()) return false;
  LoadSystemIni();
  ChooseDriver();

  SceneManager& scenes = Scenes();
  scenes.targetFps = 60;
  scenes.fadeSpeed = 10;
  input::SetRepeatAll(input::Input(), 18, 6);

  window_->SetTitle(data::GameSystemData().gameTitle);
  if (!InitDisplay()) return false;

  if (!InitPaletteAndPictures()) return false;
  if (!InitInputDevices()) return false;
  InitSound();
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
  scenes.SetHeldFrameHook([this] { FrameDone(); });
  scenes.SetDisplay(display_.get());
  scenes.SetInput(&shellInput_);
  scenes.SetShowFps(ini_.showFps);
  PlaceholderOptions placeholders;
  placeholders.colourStep = data::GameSystemData().Setting(33);
  placeholders.paletteCycling = data::GameSystemData().Setting(34);
  scenes.SetSceneFactory(GameSceneFactory(PlaceholderSceneFactory(placeholders)));
  // 27. The direct start.
  return StartDirectly() != DirectStart::Failed;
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

}  // namespace app
