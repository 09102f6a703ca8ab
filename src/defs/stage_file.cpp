#include "defs/stage_file.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/text.h"

namespace defs {

std::optional<std::filesystem::path> StageFileOnDisk(std::string_view pathCp932) {
  if (!pathCp932.empty() && pathCp932.front() == '/') {
    return std::filesystem::path(platform::Cp932ToUtf8(std::string(pathCp932)));
  }
  return platform::GamePath(pathCp932);
}

std::optional<std::string> FindNewestRevision(std::string_view pathCp932) {
  std::string base(pathCp932);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot + 1);
  base += "stg4";
  std::error_code ec;
  char suffix[8];
  for (int revision = 999; revision >= 0; --revision) {
    std::snprintf(suffix, sizeof suffix, "_%d%d%d", revision / 100, revision / 10 % 10, revision % 10);
    const std::string name = base + suffix;
    const std::optional<std::filesystem::path> onDisk = StageFileOnDisk(name);
    if (onDisk && std::filesystem::is_regular_file(*onDisk, ec)) return name;
  }
  return std::nullopt;
}

bool EndMarkerIntact(std::string_view bytes) {
  uint32_t version = 0;
  if (bytes.size() < sizeof version) return true;
  std::memcpy(&version, bytes.data(), sizeof version);
  if (version < kEndMarkerTestedVersion || version > data::nDataVersion) return true;
  int32_t last = 0;
  if (bytes.size() < sizeof version + sizeof last) return false;
  std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
  return last == kStageEndMarker;
}

data::LoadResult ReadStageBytes(StageData& stage, std::string_view bytes) {
  if (!EndMarkerIntact(bytes)) {
    data::Reader in(bytes);
    data::OpenReadData(in);
    in.FailAt(data::LoadStatus::BadContent, "end marker", bytes.size() < 4 ? 0 : bytes.size() - 4);
    return data::ResultOf(in);
  }
  return data::LoadDataFromBytes(stage, bytes);
}

bool SaveStage(StageData& stage, const std::filesystem::path& path) { return data::SaveData(stage, path); }

}  // namespace defs
