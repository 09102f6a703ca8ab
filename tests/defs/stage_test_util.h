#pragma once
// Builders for the stage tests: stages with every kind of record, and stage
// files laid out by an older version.

#include <cstdint>
#include <string>

#include "data/record_io.h"
#include "defs/stage_data.h"

namespace defs::testing {

// The generic part of `record` as a file of `version` stores it.
inline void WriteGenericAt(data::DataRecord& record, uint32_t version, data::Writer& out) {
  record.Register(version);
  out.WriteInt32(static_cast<int32_t>(record.Members().size()));
  for (const data::FieldRef& f : record.Fields()) {
    const size_t n = static_cast<size_t>(f.width) * f.count;
    if (f.ptr) out.WriteBytes(f.ptr, n);
    else out.WriteZeros(n);
  }
  out.WriteInt32(static_cast<int32_t>(record.Strings().size()));
  for (const data::StringRef& s : record.Strings()) data::WriteString(out, *s.text);
  record.Register(data::nDataVersion);
}

// A stage file of `version` holding the settings, status switches and areas
// of `stage`, no palette entries, placements or layers, `messageCount` empty
// messages and, from version 173 on, `marker` at its end.
inline std::string StageBytesAt(StageData& stage, uint32_t version, int32_t marker = kStageEndMarker,
                                int32_t messageCount = 0) {
  data::Writer out;
  out.WriteValue(version);
  WriteGenericAt(stage, version, out);
  data::WriteNumberArray(stage.statusItems, out);
  for (StageArea* a : {&stage.deleteAreaCharacters, &stage.deleteAreaBlockCharacters, &stage.deleteAreaItems,
                       &stage.deleteAreaHeroShots, &stage.deleteAreaShots}) {
    WriteGenericAt(*a, version, out);
  }
  for (int list = 0; list < 7; ++list) out.WriteInt32(0);  // palettes, placements, layers
  out.WriteInt32(messageCount);
  for (int32_t i = 0; i < messageCount; ++i) {
    out.WriteInt32(0);  // no members
    out.WriteInt32(1);  // one text
    data::WriteString(out, "");
  }
  if (version >= kEndMarkerStoredVersion) out.WriteInt32(marker);
  return out.Take();
}

// A placed hero: a player-controlled character with a picture.
inline Placed<CharaData> Hero(int16_t column, int16_t row) {
  Placed<CharaData> hero;
  hero.control = 0;
  hero.graphic = 1;
  hero.column = column;
  hero.row = row;
  hero.heldItem = -1;
  return hero;
}

}  // namespace defs::testing
