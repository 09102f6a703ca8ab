#pragma once
// Files of the game folder. Paths stored in data and used by the program are
// relative to the game folder and written with "\" (for example
// "data\System.dat"); GamePath turns them into paths on disk, resolving each
// component case-insensitively against what exists, matching names stored in
// Shift-JIS both as such and in UTF-8. A stored path never leaves the game
// folder: ".." components and absolute paths are refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

// The game folder (default: the current directory) and the optional folder
// that replaces "user_data".
void SetGameRoot(const fs::path& root);
fs::path GameRoot();
void SetUserDataRoot(const fs::path& root);  // empty: "user_data" inside the game folder

// The path on disk of a stored game path (CP932, "\" or "/" separators). A
// component that exists in some letter case is taken as it exists; the rest
// are kept as written (converted to UTF-8). Returns nullopt for a path that
// would leave the game folder.
std::optional<fs::path> GamePath(std::string_view storedCp932);
// As GamePath, with an empty path for a refused one (opening it then fails).
fs::path GamePathOrEmpty(std::string_view storedCp932);

// The whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path);

// Writes a whole file or nothing: the bytes go to a temporary file beside the
// target, are flushed to disk and renamed over it. On failure the old file is
// untouched and false is returned.
bool WriteFileAtomic(const fs::path& path, std::string_view bytes);

}  // namespace platform
