/*
 * Keeps the tool's file types and the state that types share with the running command. Types are
 * added to a list that owns them, and the two find functions search it in order of registration,
 * so the first match wins. The current file, the extra folders and the notes are process-wide
 * values with no locking: a command sets the first two through scope objects, and types read them
 * and add notes during a load or build.
 */
#include "q4data/file_types.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace q4data {
namespace {

std::vector<std::unique_ptr<FileType>>& Registry() {
  static std::vector<std::unique_ptr<FileType>> types;
  return types;
}

std::filesystem::path& CurrentFile() {
  static std::filesystem::path file;
  return file;
}

std::vector<std::filesystem::path>& GameFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::vector<std::string>& CheckNotes() {
  static std::vector<std::string> notes;
  return notes;
}

}  // namespace

const std::filesystem::path& CurrentFilePath() { return CurrentFile(); }

// The old path is saved before the new one replaces it, and the destructor puts it back, so nested
// scopes must end in reverse order.
ScopedCurrentFile::ScopedCurrentFile(std::filesystem::path file) : previous_(std::move(CurrentFile())) {
  CurrentFile() = std::move(file);
}

ScopedCurrentFile::~ScopedCurrentFile() { CurrentFile() = std::move(previous_); }

const std::vector<std::filesystem::path>& ExtraGameFolders() { return GameFolders(); }

ScopedGameFolders::ScopedGameFolders(std::vector<std::filesystem::path> folders)
    : previous_(std::exchange(GameFolders(), std::move(folders))) {}

ScopedGameFolders::~ScopedGameFolders() { GameFolders() = std::move(previous_); }

void AddCheckNote(std::string note) { CheckNotes().push_back(std::move(note)); }

// Taking the notes also empties the list, so a call before a load drops leftovers from an earlier
// file.
std::vector<std::string> TakeCheckNotes() { return std::exchange(CheckNotes(), {}); }

// Patterns are folded once here, and Matches folds only the file name.
FileType::FileType(std::string name, std::initializer_list<const char*> fileNames) : name_(std::move(name)) {
  for (const char* f : fileNames) fileNames_.push_back(platform::FoldAsciiCase(f));
}

bool FileType::Matches(std::string_view fileName) const {
  const std::string lower = platform::FoldAsciiCase(fileName);
  for (const std::string& pattern : fileNames_) {
    if (pattern.empty()) continue;
    if (pattern.front() == '.') {
      // The name must be longer than the pattern, so a file called just ".dat" does not match
      // ".dat".
      if (lower.size() > pattern.size() && lower.compare(lower.size() - pattern.size(), pattern.size(), pattern) == 0) {
        return true;
      }
    } else if (pattern.back() == '*') {
      // The search may match only at position 0, which makes it a prefix test: "map*" accepts
      // "Map1.dat". A pattern that begins with "." never gets here, so its "*" would be taken
      // literally.
      if (lower.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0) return true;
    } else if (lower == pattern) {
      return true;
    }
  }
  return false;
}

// The list holds pointers, so types already found stay at the same address when it grows.
void AddFileType(std::unique_ptr<FileType> type) { Registry().push_back(std::move(type)); }

const std::vector<std::unique_ptr<FileType>>& FileTypes() { return Registry(); }

// Unlike file names, type names are compared with regard to case.
const FileType* FindFileTypeByName(std::string_view name) {
  for (const auto& t : Registry()) {
    if (t->Name() == name) return t.get();
  }
  return nullptr;
}

const FileType* FindFileTypeForFile(std::string_view fileName) {
  for (const auto& t : Registry()) {
    if (t->Matches(fileName)) return t.get();
  }
  return nullptr;
}

}  // namespace q4data
