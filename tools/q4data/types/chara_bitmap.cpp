// "data\database\Bmp_CharaExc.dat": the dedicated character bitmaps.
#include "data/media_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::CharaBitmapData>> kType("Bmp_CharaExc", {"Bmp_CharaExc.dat"});
}  // namespace
}  // namespace q4data
