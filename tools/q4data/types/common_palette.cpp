// "data\CommonPalette.cplt4": the block, character and item definitions
// shared by every stage.
#include "defs/common_palette.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
RegisterFileType<RecordFileType<defs::CommonPalette>> commonPalette("CommonPalette", {".cplt4"});
}  // namespace
}  // namespace q4data
