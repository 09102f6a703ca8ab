/*
 * Finds the newest numbered revision of a stage file and loads or saves stages. Both
 * FindNewestRevision overloads turn the name into "NAME.stg4" and let NewestRevision search the
 * folder; one returns a path in stored form, the other the file found on disk. ReadStageBytes
 * checks the end marker before any parsing, so a file that fails the check leaves the stage
 * untouched.
 */
#include "defs/stage_file.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "platform/text.h"

namespace defs {

namespace {

namespace fs = std::filesystem;

// The stage name with its extension replaced: cut after the last "." of the
// file name (`nameStart` is where the file name begins) and "stg4" appended.
std::string WithStageExtension(std::string path, size_t nameStart) {
  const size_t dot = path.rfind('.');
  // A dot before nameStart belongs to a folder and is ignored. The name's own last dot is kept:
  // "a.stg" becomes "a.stg4".
  if (dot != std::string::npos && dot >= nameStart) path.resize(dot + 1);
  return path + "stg4";
}

struct Revision {
  std::string suffix;  // "_NNN"
  fs::path entry;      // the file as it is named on disk
};

// The highest revision of a stage ("NAME.stg4", given both in UTF-8 and in
// Shift-JIS) in `folder`. The folder is listed once; each revision is then a
// lookup, with letter case ignored as when a stored path is resolved.
std::optional<Revision> NewestRevision(const fs::path& folder, const std::string& stemUtf8,
                                       const std::string& stemCp932) {
  // Each disk name is indexed under two foldings because its bytes may be UTF-8 or Shift-JIS. When
  // two names fold alike, emplace keeps the first one listed.
  std::map<std::string, fs::path> asUtf8, asCp932;
  std::error_code ec;
  // A folder that cannot be opened leaves both maps empty, so the search ends in nullopt.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::string name = it->path().filename().string();
    asUtf8.emplace(platform::FoldAsciiCase(name), it->path());
    asCp932.emplace(platform::FoldCp932Case(name), it->path());
  }
  const std::string wantUtf8 = platform::FoldAsciiCase(stemUtf8);
  const std::string wantCp932 = platform::FoldCp932Case(stemCp932);
  char suffix[8];
  // Counting down makes the first hit the highest revision, and gaps in the numbering do no harm.
  // The suffix has exactly three digits: 42 is looked up as "_042".
  for (int revision = 999; revision >= 0; --revision) {
    std::snprintf(suffix, sizeof suffix, "_%d%d%d", revision / 100, revision / 10 % 10, revision % 10);
    if (auto found = asUtf8.find(wantUtf8 + suffix); found != asUtf8.end()) return Revision{suffix, found->second};
    if (auto found = asCp932.find(wantCp932 + suffix); found != asCp932.end()) return Revision{suffix, found->second};
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> StageFileOnDisk(std::string_view storedPathCp932) {
  return platform::GamePath(storedPathCp932);
}

std::optional<std::string> FindNewestRevision(std::string_view storedPathCp932) {
  const std::string path(storedPathCp932);
  const size_t nameStart = platform::StoredFileNameStart(path);
  // An empty path, or one that ends in a folder, has no file name to search for.
  if (nameStart == path.size()) return std::nullopt;
  const std::optional<fs::path> folder = platform::GamePath(path.substr(0, nameStart));
  if (!folder) return std::nullopt;
  const std::string stem = WithStageExtension(path.substr(nameStart), 0);
  const std::optional<Revision> newest = NewestRevision(*folder, platform::Cp932ToUtf8(stem), stem);
  if (!newest) return std::nullopt;
  // Built from the stored path, not the disk's spelling: "a.stg" with newest revision 12 gives
  // "a.stg4_012".
  return WithStageExtension(path, nameStart) + newest->suffix;
}

std::optional<platform::UserChosenFile> FindNewestRevision(const platform::UserChosenFile& file) {
  // A bare file name has an empty parent path, which cannot be listed; "." stands for the current
  // folder.
  const fs::path folder = file.path().parent_path().empty() ? fs::path(".") : file.path().parent_path();
  const std::string stem = WithStageExtension(file.path().filename().string(), 0);
  const std::optional<Revision> newest = NewestRevision(folder, stem, platform::Utf8ToCp932(stem));
  if (!newest) return std::nullopt;
  return platform::UserChosenFile(newest->entry);
}

bool EndMarkerIntact(std::string_view bytes) {
  uint32_t version = 0;
  if (bytes.size() < sizeof version) return true;
  std::memcpy(&version, bytes.data(), sizeof version);
  // True here means "nothing to object to": version 173 has a marker that is not tested, and
  // versions outside the range are left to the loader.
  if (version < kEndMarkerTestedVersion || version > data::nDataVersion) return true;
  int32_t last = 0;
  if (bytes.size() < sizeof version + sizeof last) return false;
  // The marker has to be the very last four bytes, so a cut file and one with bytes appended both
  // fail.
  std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
  return last == kStageEndMarker;
}

data::LoadResult ReadStageBytes(StageData& stage, std::string_view bytes, const data::ReadContext* context) {
  if (!EndMarkerIntact(bytes)) {
    data::Reader in(bytes);
    data::OpenReadData(in);
    // The failure is placed at the start of the last four bytes: 996 in a file of 1000.
    in.FailAt(data::LoadStatus::BadContent, "end marker", bytes.size() < 4 ? 0 : bytes.size() - 4);
    return data::ResultOf(in);
  }
  return data::LoadDataFromBytes(stage, bytes, context);
}

// The stage is not const because StageData::Write normalises it and sets its end marker.
bool SaveStage(StageData& stage, const std::filesystem::path& path, const data::ReadContext* context) {
  return data::SaveData(stage, path, context);
}

}  // namespace defs
