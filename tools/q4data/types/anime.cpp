// "data\database\Anime.dat": the animations.
#include "data/anime_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::AnimeData>> kType("Anime", {"Anime.dat"});
}  // namespace
}  // namespace q4data
