#pragma once
// Files of the game folder. Paths stored in data and used by the program are
// relative to the game folder and written with "\" (for example
// "data\System.dat"); GamePath turns them into paths on disk, resolving each
// component case-insensitively against what exists, matching names stored in
// Shift-JIS both as such and in UTF-8. A stored path never leaves the game
// folder: ".." components, absolute paths and symbolic links that lead out of
// the folder are refused.
//
// The only other way to a file is a UserChosenFile: a file the user named on
// the command line or picked in a file dialog, opened where it is.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// The game folder (default: the current directory) and the optional folder
// that replaces "user_data".
void SetGameRoot(const fs::path& root);
fs::path GameRoot();
void SetUserDataRoot(const fs::path& root);  // empty: "user_data" inside the game folder

// The components of a stored path, cut at "\" and "/" between characters
// only (never at the second byte of a double-byte character); empty
// components are dropped.
std::vector<std::string> SplitStoredPath(std::string_view storedCp932);
// Where the last component of a stored path begins (the size of the path
// when it ends with a separator).
size_t StoredFileNameStart(std::string_view storedCp932);

// The path on disk of a stored game path (CP932, "\" or "/" separators). A
// component that exists in some letter case is taken as it exists; the rest
// are kept as written (converted to UTF-8). Returns nullopt for a path that
// would leave the game folder, through ".." or through a symbolic link.
std::optional<fs::path> GamePath(std::string_view storedCp932);
// As GamePath, with an empty path for a refused one (opening it then fails).
fs::path GamePathOrEmpty(std::string_view storedCp932);

// A file the user named on the command line or picked in a file dialog,
// opened as given wherever it is. Only those two places make one: a path
// read from game data is a stored path and goes through GamePath.
class UserChosenFile {
 public:
  explicit UserChosenFile(fs::path path) : path_(std::move(path)) {}
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path);

// Writes a whole file or nothing: the bytes go to a new temporary file of
// its own beside the target, are flushed to disk and renamed over it, and the
// folder is flushed. The file keeps the old file's permissions. Two writes of
// one file at once each publish whole: the last rename wins. On failure the
// old file is untouched and false is returned (also when the folder cannot be
// flushed: the new file is then in place but may not survive a crash).
bool WriteFileAtomic(const fs::path& path, std::string_view bytes);

}  // namespace platform
