// "data\database\Effect.dat": the effects.
#include "data/effect_data.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
const RegisterFileType<RecordListFileType<data::EffectData>> kType("Effect", {"Effect.dat"});
}  // namespace
}  // namespace q4data
