#include "data/data_folder.h"

#include <unistd.h>

#include "data/data_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace data {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CopyRegularFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Copies the tree under `from` into the new folder `to`: folders and regular
// files. Symbolic links are left out (reported): a stored path never follows
// one out of the game folder, and a copied link could lead anywhere. Anything
// else (a device, a pipe) fails the copy rather than blocking on it.
bool CopyTree(const fs::path& from, const fs::path& to, const CopyFileFunction& copyFile) {
  std::error_code ec;
  if (!fs::create_directory(to, ec) || ec) {
    platform::Report("data folder: cannot create %s", platform::Utf8ToCp932(to.string()).c_str());
    return false;
  }
  for (fs::directory_iterator it(from, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path source = it->path();
    const fs::path target = to / source.filename();
    const fs::file_status status = it->symlink_status(ec);
    if (!ec && fs::is_symlink(status)) {
      platform::Report("data folder: the link %s is not copied", platform::Utf8ToCp932(source.string()).c_str());
      continue;
    }
    bool ok = false;
    if (ec) ok = false;
    else if (fs::is_directory(status)) ok = CopyTree(source, target, copyFile);
    else if (fs::is_regular_file(status)) ok = copyFile(source, target);
    if (!ok) {
      platform::Report("data folder: cannot copy %s", platform::Utf8ToCp932(source.string()).c_str());
      return false;
    }
  }
  if (ec) {
    platform::Report("data folder: cannot list %s", platform::Utf8ToCp932(from.string()).c_str());
    return false;
  }
  return true;
}

}  // namespace

bool CreateDataFolder(const AskYesNo& ask, std::string& errorCp932, const CopyFileFunction& copyFile) {
  const std::optional<fs::path> dataFolder = platform::GamePath(kPathTable[kPathData]);
  const std::optional<fs::path> defaultFolder = platform::GamePath(kPathTable[kPathDefault]);
  if (dataFolder && IsFolder(*dataFolder)) return true;

  errorCp932 = platform::Sjis("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  if (!dataFolder || !defaultFolder || !IsFolder(*defaultFolder)) return false;
  if (!ask(platform::Sjis("データが存在しません！デフォルトデータを作成しますか？\n"),
           platform::Sjis("デフォルトデータ作成の確認"))) {
    return false;
  }

  std::error_code ec;
  const fs::path data = fs::absolute(*dataFolder, ec);
  const fs::path source = fs::absolute(*defaultFolder, ec);
  fs::path partial = data;
  partial += ".partial" + std::to_string(::getpid());
  fs::remove_all(partial, ec);  // left by a copy that was cut off
  const bool copied = CopyTree(source, partial, copyFile ? copyFile : CopyFileFunction(CopyRegularFile));
  if (copied) {
    fs::rename(partial, data, ec);
    if (!ec) {
      errorCp932.clear();
      return true;
    }
    platform::Report("data folder: cannot rename the copy to %s", platform::Utf8ToCp932(data.string()).c_str());
  }
  fs::remove_all(partial, ec);
  return false;
}

void CreateStartupFolders() {
  for (const char* folder : kStartupFolders) {
    if (std::optional<fs::path> path = platform::GamePath(folder)) {
      std::error_code ec;
      fs::create_directory(*path, ec);
    }
  }
}

}  // namespace data
