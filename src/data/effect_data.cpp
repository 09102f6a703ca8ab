/*
 * Lays out an effect for storage: numbers and strings go in registration order, followed by the
 * frames as nested records.
 */
#include "data/effect_data.h"

namespace data {

void EffectFrame::RegisterMembers(uint32_t) {
  AddMember("cell", cell);
  AddMember("time", time);
}

void EffectData::RegisterMembers(uint32_t version) {
  // A version 150 file has no such member, so its numbers begin with effectValue2.
  if (version >= 151) AddMember("effectValue1", effectValue1);
  AddMember("effectValue2", effectValue2);
  AddMember("effectValue3", effectValue3);
  AddMember("effectValue4", effectValue4);
  AddString("name", name);
  AddString("file", file);
}

void EffectData::Content(ContentVisitor& visitor, uint32_t) { visitor.Records("frames", frames); }

void EffectData::Migrate(uint32_t fileVersion) {
  // Files before version 153 give this value as 0, whatever they store.
  if (fileVersion < 153) effectValue1 = 0;
}

}  // namespace data
