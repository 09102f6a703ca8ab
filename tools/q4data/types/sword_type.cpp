// "data\database\SwordType.dat": the sword types.
#include "data/sword_type_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::SwordTypeData>> kType("SwordType", {"SwordType.dat"});
}  // namespace
}  // namespace q4data
