// Feeds arbitrary bytes to the reader of each of the ten project databases.
// Whatever loads must write and read back to the same bytes, and its step
// lists must build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/databases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < data::kDatabaseCount; ++i) {
    const auto id = static_cast<data::DatabaseId>(i);
    data::ProjectDatabases db;
    if (!data::ReadDatabase(db, id, bytes).ok()) continue;
    data::BuildRuntimeTables(db);
    const std::string written = data::WriteDatabase(db, id);
    data::ProjectDatabases again;
    if (!data::ReadDatabase(again, id, written).ok()) std::abort();
    if (data::WriteDatabase(again, id) != written) std::abort();
  }
  return 0;
}
