#include "q4data/commands.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "data/databases.h"
#include "flow/game_read_context.h"
#include "flow/read_context.h"
#include "platform/files.h"
#include "platform/text.h"

namespace q4data {
namespace fs = std::filesystem;

bool DumpBytes(const FileType& type, std::string_view bytes, Json& document, data::LoadResult& result) {
  Json dataJson;
  result = type.Load(bytes, &dataJson);
  if (!result.ok()) return false;
  document = Json::object();
  document["type"] = type.Name();
  document["version"] = result.fileVersion;
  document["data"] = std::move(dataJson);
  return true;
}

bool BuildBytes(const Json& document, std::string& bytes, std::string& error) {
  if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
    error = "the document names no \"type\"";
    return false;
  }
  const std::string name = document["type"].get<std::string>();
  const FileType* type = FindFileTypeByName(name);
  if (!type) {
    error = "unknown type \"" + name + "\"";
    return false;
  }
  for (const auto& item : document.items()) {
    if (item.key() != "type" && item.key() != "version" && item.key() != "data") {
      error = item.key() + ": unknown field";
      return false;
    }
  }
  if (!document.contains("data")) {
    error = "the document has no \"data\"";
    return false;
  }
  return type->Build(document["data"], bytes, error);
}

namespace {

std::string Message(const std::string& shownPath, const data::LoadResult& result) {
  const std::string text = data::LoadFailureMessage(platform::Utf8ToCp932(shownPath), result.status);
  return platform::Cp932ToUtf8ForDisplay(text) + "\n  (" + data::DescribeLoadResult(result) + ")";
}

// Checks one file; prints the message on failure. Returns success.
// Prints the repairs the load made under the file's name.
bool CheckFile(const FileType& type, const fs::path& file, const std::string& shownPath, std::ostream& out,
               const data::ReadContext* context = nullptr) {
  ScopedCurrentFile current(file);
  TakeCheckNotes();
  data::LoadResult result;
  if (std::optional<std::string> bytes = platform::ReadWholeFile(file)) {
    result = type.Load(*bytes, nullptr, context);
  } else {
    result.status = data::LoadStatus::Unreadable;
  }
  const std::vector<std::string> notes = TakeCheckNotes();
  if (!notes.empty()) {
    out << shownPath << ":\n";
    for (const std::string& note : notes) out << "  " << note << "\n";
  }
  if (result.ok()) return true;
  out << Message(shownPath, result) << "\n";
  return false;
}

// The sizes of a data folder's databases ("database\*.dat" beside the
// folder's other files), so that its palettes and stages are checked against
// them as the player loads them; none when any of the ten cannot be read.
std::optional<flow::ProjectLists> FolderProjectLists(const fs::path& folder) {
  data::ProjectDatabases db;
  for (int i = 0; i < data::kDatabaseCount; ++i) {
    auto bytes = platform::ReadWholeFile(folder / "database" / data::DatabaseFiles()[i].fileName);
    if (!bytes || !data::ReadDatabase(db, static_cast<data::DatabaseId>(i), *bytes).ok()) return std::nullopt;
  }
  return flow::ListsOfDatabases(db);
}

}  // namespace

int RunDump(const fs::path& file, std::ostream& out, std::ostream& err) {
  const FileType* type = FindFileTypeForFile(file.filename().string());
  if (!type) {
    err << "q4data: " << file.string() << ": not a known data file\n";
    return 2;
  }
  ScopedCurrentFile current(file);
  std::optional<std::string> bytes = platform::ReadWholeFile(file);
  Json document;
  data::LoadResult result;
  if (!bytes) result.status = data::LoadStatus::Unreadable;
  if (!bytes || !DumpBytes(*type, *bytes, document, result)) {
    err << Message(file.string(), result) << "\n";
    return 1;
  }
  out << document.dump(2) << "\n";
  return 0;
}

int RunBuild(const fs::path& json, const fs::path& output, std::ostream& err, const fs::path& game) {
  std::optional<std::string> text = platform::ReadWholeFile(json);
  if (!text) {
    err << "q4data: " << json.string() << ": cannot be read\n";
    return 1;
  }
  std::string bytes, error;
  Json document;
  if (!ParseDocument(*text, document, error)) {
    err << "q4data: " << json.string() << ": " << error << "\n";
    return 1;
  }
  ScopedCurrentFile current(json);
  // The game's other files: in the named game (its data folder), then beside
  // the JSON (in its game's data folder), then beside the output.
  std::vector<fs::path> folders;
  if (!game.empty()) folders = {game / "data", game};
  for (const fs::path& file : {json, output}) {
    const fs::path folder = fs::absolute(file).parent_path();
    folders.push_back(folder.parent_path());
    folders.push_back(folder);
  }
  ScopedGameFolders gameFolders(std::move(folders));
  TakeCheckNotes();
  const bool built = BuildBytes(document, bytes, error);
  for (const std::string& note : TakeCheckNotes()) err << "q4data: " << json.string() << ": " << note << "\n";
  if (!built) {
    err << "q4data: " << json.string() << ": " << error << "\n";
    return 1;
  }
  if (!platform::WriteFileAtomic(output, bytes)) {
    err << "q4data: " << output.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int RunCheck(const fs::path& path, std::ostream& out) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    const FileType* type = FindFileTypeForFile(path.filename().string());
    if (!type) {
      out << "q4data: " << path.string() << ": not a known data file\n";
      return 2;
    }
    return CheckFile(*type, path, path.string(), out) ? 0 : 1;
  }
  // A folder: every file of a known type, named as the player names it
  // (relative to the folder, with "\").
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  // With its databases, a data folder is checked as the player reads it:
  // indices into the databases are repaired and each repair is named.
  // Test-only flows are kept, as for a test play.
  const std::optional<flow::ProjectLists> lists = FolderProjectLists(path);
  std::optional<flow::FlowReadContext> context;
  if (lists) {
    context = flow::PlayerReadContext(&*lists, true, 0);
    out << "checked against the databases in " << (path / "database").string() << "\n";
  }
  int checked = 0, failed = 0;
  for (const fs::path& file : files) {
    const FileType* type = FindFileTypeForFile(file.filename().string());
    if (!type) continue;
    std::string shown = fs::relative(file, path, ec).string();
    std::replace(shown.begin(), shown.end(), '/', '\\');
    ++checked;
    if (!CheckFile(*type, file, shown, out, context ? &*context : nullptr)) ++failed;
  }
  out << checked << " files checked, " << failed << " with problems\n";
  return failed ? 1 : 0;
}

}  // namespace q4data
