/*
 * Loads the settings in stages: resolve the path, read the whole file, parse the bytes, and only
 * then replace the caller's settings. A path that does not resolve and a file that cannot be read
 * both end as Unreadable, and every failure leaves through the same log line and message.
 */
#include "data/system_data_load.h"

#include "data/data_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace data {

std::string SystemDataFailureMessage(LoadStatus status) {
  const std::string path = kPathTable[kPathSystem];
  if (status == LoadStatus::Newer) return LoadFailureMessage(path, status);
  return path + platform::Sjis(" の読み込みに失敗…");
}

LoadResult LoadSystemDataFromBytes(SystemData& system, std::string_view bytes) {
  // Parsed apart, so a parse that fails halfway cannot leave `system` half filled.
  SystemData loaded;
  const LoadResult result = LoadDataFromBytes(loaded, bytes);
  if (result.ok()) system = std::move(loaded);
  return result;
}

bool LoadSystemData(SystemData& system, std::string& errorCp932) {
  LoadResult result;
  const std::optional<std::filesystem::path> path = platform::GamePath(kPathTable[kPathSystem]);
  std::optional<std::string> bytes;
  if (path) bytes = platform::ReadWholeFile(*path);
  if (bytes) {
    result = LoadSystemDataFromBytes(system, *bytes);
  } else {
    result.status = LoadStatus::Unreadable;
  }
  if (result.ok()) return true;
  platform::Report("%s: %s", kPathTable[kPathSystem], DescribeLoadResult(result).c_str());
  errorCp932 = SystemDataFailureMessage(result.status);
  return false;
}

}  // namespace data
