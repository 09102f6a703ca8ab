// "user_data\Boot.dat": the start-up choice.
#include "data/boot_settings.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
RegisterFileType<RecordFileType<data::BootSettings>> boot("Boot", {"Boot.dat"});
}  // namespace
}  // namespace q4data
