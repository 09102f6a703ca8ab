/*
 * Turns a stored stage name or a user's file into the working stage. Both entry points settle the
 * path and the name used in messages, then join one route: a worker thread reads into a private
 * object while the calling thread polls, and the outcome is judged once that thread has ended.
 * Failures go through one helper that chooses the message and whether the program closes. The
 * result and the private stage are shared with the worker by reference, so neither may go away
 * while it runs.
 */
#include "defs/stage_loader.h"

#include <memory>

#include "core/shell.h"
#include "defs/stage_file.h"
#include "defs/common_palette.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace defs {
namespace {

// "ステージファイル <path><tail>" in Shift-JIS.
std::string StageFileMessage(const std::string& pathCp932, const char* tailUtf8) {
  return platform::Sjis("ステージファイル ") + pathCp932 + platform::Sjis(tailUtf8);
}

// Reads the stage file on the loader thread into `stage`. `onDisk` is
// nullopt for a stored path that was refused.
data::LoadResult ReadStageFile(const std::optional<std::filesystem::path>& onDisk, StageData& stage,
                               const ReadContext& context) {
  // Starts as Unreadable so that a refused path and a file that cannot be read both report the
  // same status.
  data::LoadResult result;
  result.status = data::LoadStatus::Unreadable;
  if (!onDisk) return result;
  const std::optional<std::string> bytes = platform::ReadWholeFile(*onDisk);
  if (!bytes) return result;
  return ReadStageBytes(stage, *bytes, &context);
}

// Works on a copy of the result and builds the message from its pathCp932, so the path must be
// final by now. NoRevision and Quit fall to the default and keep an empty message.
StageLoadResult Failed(StageLoadResult r, StageLoadStatus status) {
  r.status = status;
  switch (status) {
    case StageLoadStatus::Damaged:
      r.messageCp932 = StageFileMessage(r.pathCp932, " が破損しています！");
      r.closeProgram = true;
      break;
    case StageLoadStatus::Unreadable:
      r.messageCp932 = StageFileMessage(r.pathCp932, " の読み込みに失敗しました！");
      break;
    case StageLoadStatus::NoHero:
      r.messageCp932 = platform::Sjis("主人公が配置されていないのでプレイできません！");
      r.closeProgram = true;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace

StageData& WorkingStage() {
  static StageData stage;
  return stage;
}

namespace {

// Loads the stage found at `onDisk` (nullopt: a refused stored path), named
// `r.pathCp932` in messages and in the stage.
StageLoadResult LoadStageFrom(StageLoadResult r, const std::optional<std::filesystem::path>& onDisk,
                              StageData* out, const StageLoadPoll& poll) {
  // The loader thread reads with its own copy of the game's context.
  const ReadContext context = GameReadContext();

  // The stage is read into a fresh object and becomes the working stage only
  // once it passed every test.
  auto fresh = std::make_unique<StageData>();
  fresh->pathCp932 = r.pathCp932;
  core::WorkerThread& loader = core::thLoader();
  // The lambda captures by reference: `r`, `onDisk`, `fresh` and `context` must outlive the
  // thread, and r.detail belongs to the worker until the wait below.
  if (!loader.Start([&](core::WorkerThread&) {
        r.detail = ReadStageFile(onDisk, *fresh, context);
        return r.detail.ok() ? 1 : 0;
      })) {
    platform::Report("%s: the loader thread cannot be started", r.pathCp932.c_str());
    r.detail.status = data::LoadStatus::Unreadable;
    return Failed(r, StageLoadStatus::Unreadable);
  }
  for (;;) {
    // Polled before the end test, so a quit request wins even when the read has just finished.
    if (poll && !poll()) {
      platform::ReportAndTrace("msg.message == WM_QUIT");
      // Returning destroys `fresh` and `context`, so the thread has to be over when Exit comes
      // back.
      loader.Exit();
      return Failed(r, StageLoadStatus::Quit);
    }
    if (loader.Ended()) break;
    platform::SystemClock().SleepMs(1);
  }
  loader.WaitEnd();

  if (!r.detail.ok()) {
    platform::Report("%s: %s", r.pathCp932.c_str(),
                     data::DescribeLoadResult(r.detail).c_str());
    // BadContent closes the program through Damaged; any other read failure becomes Unreadable and
    // lets it go on.
    const bool damaged = r.detail.status == data::LoadStatus::BadContent;
    return Failed(r, damaged ? StageLoadStatus::Damaged : StageLoadStatus::Unreadable);
  }
  if (fresh->FindHero() < 0) {
    platform::Report("%s: no hero is placed", r.pathCp932.c_str());
    return Failed(r, StageLoadStatus::NoHero);
  }
  // Moves into the existing object, so references to the working stage stay valid while its
  // contents change. `out` is filled from there because `fresh` is now moved from.
  WorkingStage() = std::move(*fresh);
  if (out) WorkingStage().CopySettingsTo(*out);
  return r;
}

// The result of a revision search that found nothing.
StageLoadResult NoRevision(StageLoadResult r) {
  platform::Report("%s: no revision of the stage exists", r.pathCp932.c_str());
  return Failed(r, StageLoadStatus::NoRevision);
}

}  // namespace

StageLoadResult LoadStage(std::string_view storedPathCp932, bool searchRevision, StageData* out,
                          const StageLoadPoll& poll) {
  StageLoadResult r;
  r.pathCp932 = std::string(storedPathCp932);
  if (searchRevision) {
    std::optional<std::string> found = FindNewestRevision(storedPathCp932);
    if (!found) return NoRevision(r);
    r.pathCp932 = std::move(*found);
  }
  const std::optional<std::filesystem::path> onDisk = StageFileOnDisk(r.pathCp932);
  // A refused path is logged here but still goes on; ReadStageFile turns the nullopt into
  // Unreadable.
  if (!onDisk) platform::Report("%s: the path leads out of the game folder", r.pathCp932.c_str());
  return LoadStageFrom(std::move(r), onDisk, out, poll);
}

StageLoadResult LoadUserChosenStage(const platform::UserChosenFile& file, bool searchRevision, StageData* out,
                                    const StageLoadPoll& poll) {
  StageLoadResult r;
  r.pathCp932 = platform::Utf8ToCp932(file.path().string());
  std::filesystem::path path = file.path();
  if (searchRevision) {
    std::optional<platform::UserChosenFile> found = FindNewestRevision(file);
    if (!found) return NoRevision(r);
    path = found->path();
    r.pathCp932 = platform::Utf8ToCp932(path.string());
  }
  return LoadStageFrom(std::move(r), path, out, poll);
}

}  // namespace defs
