// "data\database\Bgm.dat": the music.
#include "data/media_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::BgmData>> kType("Bgm", {"Bgm.dat"});
}  // namespace
}  // namespace q4data
