#pragma once
// The stage loader: the one way the front end, the stage-play scene and a
// direct start get a stage. It finds the file (newest revision), tests its
// end marker, reads it on the loader thread (core::thLoader) while the
// calling thread keeps serving, checks that a hero is placed and makes it
// the working stage.
//
// The working stage is replaced only by a load that succeeds: a load that
// fails for any reason leaves the previous stage, its palettes and its
// placements as they were.
//
// The loader shows nothing and ends nothing: the result carries the message
// the caller shows through ReportError (Shift-JIS, naming the file) and
// whether the program must then close in order (RequestClose / WM_CLOSE).
// Every failure is also written to the report log with what went wrong.
//
//   // The window thread (a direct start) pumps its messages while waiting:
//   defs::StageLoadResult r = defs::LoadStage(name, true, nullptr, [&] { return PumpMessages(); });
//   // The game thread (front end, retry) just sleeps between polls:
//   defs::StageLoadResult r = defs::LoadStage(name, true, &settings);
//   if (!r.ok()) {
//     if (!r.messageCp932.empty()) platform::ReportError("%s", r.messageCp932.c_str());
//     if (r.closeProgram) platform::RequestClose();
//     return false;
//   }

#include <functional>
#include <string>
#include <string_view>

#include "data/record_io.h"
#include "defs/stage_data.h"
#include "platform/files.h"

namespace defs {

enum class StageLoadStatus {
  Ok,
  NoRevision,  // revision search found no file: no message, the caller reports
  Damaged,     // "ステージファイル %s が破損しています！", then close
  Unreadable,  // missing, unreadable, newer or damaged inside: "ステージファイル %s の読み込みに失敗しました！"
  NoHero,      // "主人公が配置されていないのでプレイできません！", then close
  Quit,        // the poll reported that the program is quitting
};

struct StageLoadResult {
  StageLoadStatus status = StageLoadStatus::Ok;
  std::string pathCp932;     // the file name resolved (the stage's path)
  std::string messageCp932;  // the message to show; empty when none
  bool closeProgram = false; // the program then closes in order
  data::LoadResult detail;   // what the read met (for Unreadable and Damaged)

  bool ok() const { return status == StageLoadStatus::Ok; }
};

// Runs on the calling thread at every 1-ms poll while the loader thread
// works (at least once per load). Returns false when the program is asked to
// quit: the load then waits for the loader thread to end and fails.
using StageLoadPoll = std::function<bool()>;

// Loads the stage at `storedPathCp932`, a path stored in game data (world
// map, flow commands, "FreeStage", replays): always inside the game folder;
// a path leading out of it fails as Unreadable. With `searchRevision` the
// extension is replaced and the newest revision taken. On success the
// working stage is the new stage and, when `out` is given, it receives the
// settings, areas, status switches, background layers and messages (its
// palettes and placement lists end empty). The read uses the game's context
// (GameReadContext: the installed flow context and the game's common
// palette), copied on the calling thread before the loader thread starts.
StageLoadResult LoadStage(std::string_view storedPathCp932, bool searchRevision, StageData* out,
                          const StageLoadPoll& poll = {});

// As LoadStage, for a stage file the user named on the command line or
// picked in a file dialog, wherever it is.
StageLoadResult LoadUserChosenStage(const platform::UserChosenFile& file, bool searchRevision, StageData* out,
                                    const StageLoadPoll& poll = {});

// The program's working stage: the last stage loaded (a new, empty stage
// before the first load). A read or write of it binds its own palettes.
StageData& WorkingStage();

}  // namespace defs
