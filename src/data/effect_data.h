#pragma once
// An effect ("data\database\Effect.dat"): an animation drawn at a position,
// from cells of one picture.

#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"

namespace data {

class EffectFrame : public DataRecord {
 public:
  int32_t cell = 0;
  int32_t time = 0;  // tenths of a second

  void RegisterMembers(uint32_t version) override;
};

class EffectData : public DataRecord {
 public:
  int32_t effectValue1 = 0;
  int32_t effectValue2 = 0;  // width in dots of one cell of the picture
  int32_t effectValue3 = 0;  // height in dots of one cell
  int32_t effectValue4 = 0;
  std::string name;
  std::string file;
  std::vector<EffectFrame> frames;

  void RegisterMembers(uint32_t version) override;
  void Content(ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
};

}  // namespace data
