#include "app/program.h"

#include <cstdio>
#include <memory>

#include "core/scene_manager.h"
#include "core/shell.h"
#include "data/game_system.h"
#include "data/databases.h"
#include "defs/stage_loader.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/flow/flow_runtime.h"
#include "play/scene/stage_session.h"
#include "play/state_trace.h"

// The direct start: a stage named by "FreeStage" in System.ini or given on the
// command line is played at once, on its own, instead of the title.
namespace app {

using namespace core;

namespace {

// The flow runtime of a stage with the project's animations.
std::unique_ptr<play::FlowDriver> MakeGameFlows(play::GameWorld& world, bool traceOn) {
  play::FlowResources resources;
  const data::ProjectDatabases& db = data::GameDatabases();
  resources.animes = &db.animes;
  resources.animeLists = std::make_shared<const std::vector<data::AnimeSteps>>(db.animeSteps);
  resources.traceOn = traceOn;
  return std::make_unique<play::FlowRuntime>(world, std::move(resources));
}

}  // namespace

Program::DirectStart Program::StartDirectly() {
  const bool fromCommandLine = !cmd_.directFile.empty();
  if (!fromCommandLine && ini_.freeStage.empty()) return DirectStart::None;
  // A file on the command line is the user's own choice and may be anywhere;
  // "FreeStage" is a stored game path and stays inside the game folder.
  defs::StageLoadResult loaded =
      fromCommandLine ? defs::LoadUserChosenStage(platform::UserChosenFile(cmd_.directFile), true, nullptr)
                      : defs::LoadStage(ini_.freeStage, true, nullptr);
  // A relative file that is not where the command was typed may be a path
  // of the game folder ("data/stg4/NAME.stg4_000").
  const std::filesystem::path typed(cmd_.directFileAsTyped);
  if (fromCommandLine && loaded.status == defs::StageLoadStatus::NoRevision && typed.is_relative()) {
    loaded = defs::LoadStage(platform::Utf8ToCp932(typed.string()), true, nullptr);
  }
  const std::string nameCp932 = fromCommandLine ? platform::Utf8ToCp932(cmd_.directFile) : ini_.freeStage;
  if (loaded.status == defs::StageLoadStatus::NoRevision ||
      (loaded.status == defs::StageLoadStatus::Unreadable && loaded.detail.status == data::LoadStatus::Unreadable)) {
    // A missing file: said, then the normal start.
    platform::ReportAndTrace("%s", (platform::Sjis("「") + nameCp932 + platform::Sjis("」の読み込みに失敗しました！")).c_str());
    if (headless_) {
      std::fprintf(stderr, "q4play: %s cannot be found: starting normally\n",
                   platform::Cp932ToUtf8ForDisplay(nameCp932).c_str());
    }
    ini_.freeStage.clear();
    return DirectStart::None;
  }
  if (!loaded.ok()) {
    platform::ReportError("%s", loaded.messageCp932.c_str());
    ReportStartFailure(loaded.messageCp932);
    return DirectStart::Failed;
  }

  play::StageSession& session = play::CurrentStageSession();
  session.loaded = defs::WorkingStage();
  session.singleStage = true;
  session.editorTestPlay = Shell().launchedByEditor != 0;
  session.stageNumber = 1;
  session.seed = cmd_.seed;
  const bool traceOn = cmd_.trace;
  session.makeFlows = [traceOn](play::GameWorld& world) { return MakeGameFlows(world, traceOn); };
  if (!cmd_.traceStateFile.empty()) {
    session.traceState = std::fopen(cmd_.traceStateFile.c_str(), "w");
    if (!session.traceState) platform::Report("%s cannot be written: no state trace", cmd_.traceStateFile.c_str());
  }
  Shell().freeStageMode = 1;
  SceneManager& scenes = Scenes();
  scenes.currentScene = kStagePlayScene;
  scenes.previousScene = kTitleScene;
  scenes.menuSelection = 3;
  scenes.playMode = 2;
  scenes.rankingEnabled = 1;
  return DirectStart::Playing;
}

}  // namespace app

namespace app {

void Program::FinishStateTrace() {
  play::StageSession& session = play::CurrentStageSession();
  if (session.traceState) {
    std::fclose(session.traceState);
    session.traceState = nullptr;
  }
  if (cmd_.stateHash && session.anyFramePlayed) std::printf("%s\n", play::HashText(session.lastHash).c_str());
}

}  // namespace app
