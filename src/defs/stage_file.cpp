#include "defs/stage_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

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
  // The folder is listed once; each revision is then a lookup, with letter
  // case ignored as when a stored path is resolved.
  const std::optional<std::filesystem::path> probe = StageFileOnDisk(base + "_000");
  if (!probe) return std::nullopt;
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string stem = lower(probe->filename().string());
  stem.resize(stem.size() - 4);  // without "_000"
  std::set<std::string> present;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(probe->parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) present.insert(lower(it->path().filename().string()));
  char suffix[8];
  for (int revision = 999; revision >= 0; --revision) {
    std::snprintf(suffix, sizeof suffix, "_%d%d%d", revision / 100, revision / 10 % 10, revision % 10);
    if (present.count(stem + suffix)) return base + suffix;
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

data::LoadResult ReadStageBytes(StageData& stage, std::string_view bytes, const data::ReadContext* context) {
  if (!EndMarkerIntact(bytes)) {
    data::Reader in(bytes);
    data::OpenReadData(in);
    in.FailAt(data::LoadStatus::BadContent, "end marker", bytes.size() < 4 ? 0 : bytes.size() - 4);
    return data::ResultOf(in);
  }
  return data::LoadDataFromBytes(stage, bytes, context);
}

bool SaveStage(StageData& stage, const std::filesystem::path& path, const data::ReadContext* context) {
  return data::SaveData(stage, path, context);
}

}  // namespace defs
