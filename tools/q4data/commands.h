#pragma once
// The three commands of the data tool, usable from tests.
//
// A dump is the JSON document {"type": NAME, "version": FILE_VERSION,
// "data": ...}; "version" is informational, a build always writes the
// current data version.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "q4data/file_types.h"

namespace q4data {

// The dump document of a file's bytes; false (result says why) when the file
// does not load.
bool DumpBytes(const FileType& type, std::string_view bytes, Json& document, data::LoadResult& result);
// The file's bytes from a dump document; false with `error` set.
bool BuildBytes(const Json& document, std::string& bytes, std::string& error);

// Each returns the process exit code.
int RunDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// A stage's links into the common palette are checked against the palette of
// `game` (a game folder) when given, else of the game the JSON or the output
// lies in; when none is found they are kept as written and a line says so.
int RunBuild(const std::filesystem::path& json, const std::filesystem::path& output, std::ostream& err,
             const std::filesystem::path& game = {});
// Loads a file, or every file of a known type under a folder, as the player
// does, and prints the player's message (and the detail) for each failure.
int RunCheck(const std::filesystem::path& path, std::ostream& out);

}  // namespace q4data
