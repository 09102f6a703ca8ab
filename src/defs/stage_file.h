#pragma once
// Stage files on disk: finding the newest revision of a stage, the end
// marker, reading a stage from a file's bytes and writing one.
//
// Stage files are named by a base name, the extension "stg4", an underscore
// and a three-digit revision ("Default.stg4_000"). A stage is usually asked
// for by a name whose extension is replaced: everything after its last "."
// becomes "stg4" and the highest revision that exists is taken.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/record_io.h"
#include "defs/stage_data.h"
#include "platform/files.h"

namespace defs {

// Where a stage path stored in data lies on disk: relative to the game
// folder ("\" separators, Shift-JIS, resolved case-insensitively), refused
// when it would leave the folder. A file the user chose is a
// platform::UserChosenFile and needs no resolving.
std::optional<std::filesystem::path> StageFileOnDisk(std::string_view storedPathCp932);

// The name of the newest existing revision of a stored stage path: the path
// cut after the last "." of its file name with "stg4" appended, then "_999"
// down to "_000"; the first that exists (letter case ignored). nullopt when
// none exists.
std::optional<std::string> FindNewestRevision(std::string_view storedPathCp932);
// The same for a file the user chose, in the folder where it is.
std::optional<platform::UserChosenFile> FindNewestRevision(const platform::UserChosenFile& file);

// Whether a file of version 174 or later ends with the marker; files of
// older versions, of a newer version and shorter than a header always pass
// (their read reports what is wrong with them).
bool EndMarkerIntact(std::string_view bytes);

// Reads a stage from a whole file's bytes into `stage` (which should be a
// fresh StageData) with `context`, which binds the common palette (null: no
// project, no common palette). A broken end marker fails with BadContent
// ("end marker") before anything is read.
data::LoadResult ReadStageBytes(StageData& stage, std::string_view bytes, const data::ReadContext* context = nullptr);

// Writes a stage file (normalised first, its links checked against `context`)
// at the current data version, whole or not at all; false when it cannot be
// written (the old file then stays).
bool SaveStage(StageData& stage, const std::filesystem::path& path, const data::ReadContext* context = nullptr);

}  // namespace defs
