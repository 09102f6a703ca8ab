// "data\database\CharaEffect.dat": the character effects.
#include "data/effect_kind_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::CharaEffectData>> kType("CharaEffect", {"CharaEffect.dat"});
}  // namespace
}  // namespace q4data
