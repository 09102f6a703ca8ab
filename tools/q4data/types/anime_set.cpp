// "data\database\AnimeSet.dat": the animation sets.
#include "data/anime_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::AnimeSetData>> kType("AnimeSet", {"AnimeSet.dat"});
}  // namespace
}  // namespace q4data
