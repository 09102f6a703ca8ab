// "data\database\ScrEffect.dat": the screen effects.
#include "data/effect_kind_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::ScrEffectData>> kType("ScrEffect", {"ScrEffect.dat"});
}  // namespace
}  // namespace q4data
