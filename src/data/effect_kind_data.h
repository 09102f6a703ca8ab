#pragma once
// Character effects ("data\database\CharaEffect.dat") and screen effects
// ("data\database\ScrEffect.dat"): an effect kind of the effect layer with
// its five parameters. Kind numbers are the effect layer's (0 none,
// character effects 1 "破裂" … 16 "ぼかし", screen effects 1 "移動" … 13
// "モザイク"); the parameters are the kind's, the first one its execution
// time.

#include <array>
#include <cstdint>
#include <string>

#include "data/record.h"

namespace data {

class EffectKindData : public DataRecord {
 public:
  int32_t kind = 0;
  std::array<int32_t, 5> params{};
  std::string name;

  void RegisterMembers(uint32_t version) override;
};

class CharaEffectData : public EffectKindData {
 public:
  void Migrate(uint32_t fileVersion) override;
};

class ScrEffectData : public EffectKindData {
 public:
  void Migrate(uint32_t fileVersion) override;
};

}  // namespace data
