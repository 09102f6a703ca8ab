#include "data/effect_kind_data.h"

namespace data {
namespace {

// A parameter that files up to version 510 stored without meaning: it gets
// the kind's default value.
struct AddedParam {
  int32_t kind;
  int index;  // 0-based
  int32_t value;
};

// Character effects: the wave roughness of both waves, the circle roughness.
constexpr AddedParam kCharaAdded[] = {{4, 4, 2}, {5, 4, 2}, {10, 3, 2}};
// Screen effects: the same three parameters, with the screen's defaults.
constexpr AddedParam kScreenAdded[] = {{6, 4, 8}, {7, 4, 10}, {10, 3, 8}};

template <size_t N>
void SetAddedParam(EffectKindData& effect, const AddedParam (&table)[N]) {
  for (const AddedParam& added : table) {
    if (effect.kind == added.kind) effect.params[added.index] = added.value;
  }
}

}  // namespace

void EffectKindData::RegisterMembers(uint32_t) {
  AddMember("kind", kind);
  AddMember("params", params);
  AddString("name", name);
}

void CharaEffectData::Migrate(uint32_t fileVersion) {
  if (fileVersion <= 510) SetAddedParam(*this, kCharaAdded);
}

void ScrEffectData::Migrate(uint32_t fileVersion) {
  if (fileVersion <= 510) SetAddedParam(*this, kScreenAdded);
}

}  // namespace data
