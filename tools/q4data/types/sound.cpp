// "data\database\Sound.dat": the sound effects.
#include "data/media_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::SoundData>> kType("Sound", {"Sound.dat"});
}  // namespace
}  // namespace q4data
