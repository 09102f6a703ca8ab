// "data\System.dat": the project's system settings.
#include "data/system_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordFileType<data::SystemData>> kSystem("System", {"System.dat"});
}  // namespace
}  // namespace q4data
