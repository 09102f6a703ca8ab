#pragma once
// Loading the project's system settings "data\System.dat" (start-up step 6).

#include <string>

#include "data/record_io.h"
#include "data/system_data.h"

namespace data {

// Loads "data\System.dat" of the game folder into `system`. On failure
// `system` is unchanged, a line describing the fault goes to the report log,
// and `errorCp932` holds the message the start-up shows before it stops:
// "data\System.dat の読み込みに失敗…", or for a file of a newer data version
// the text that says so. A file that ends early or is damaged fails too.
bool LoadSystemData(SystemData& system, std::string& errorCp932);

// The same for a file's bytes, with the path shown in the message.
LoadResult LoadSystemDataFromBytes(SystemData& system, std::string_view bytes);
std::string SystemDataFailureMessage(LoadStatus status);

}  // namespace data
