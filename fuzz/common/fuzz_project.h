#pragma once
// What the fuzz targets of the flow-holding readers share: a small project to
// repair indices against, the choice between reading as the data tool does
// (nothing repaired) and as the player does, and the round-trip check.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/record_io.h"
#include "flow/read_context.h"

namespace fuzz {

inline const flow::ProjectLists& SmallProject() {
  static const flow::ProjectLists lists = [] {
    flow::ProjectLists l;
    l.animations = 3;
    l.animeSets = 2;
    l.charaBitmaps = 2;
    l.effects = 4;
    l.charaEffects = 2;
    l.screenEffects = 2;
    l.pictures = 5;
    l.sounds = 20;
    l.music = 3;
    l.swordTimes = {6, 40000};
    return l;
  }();
  return lists;
}

// Reading as the player does (the small project) when bit 0 of `mode` is
// set, as the data tool does otherwise.
inline flow::FlowReadContext ContextFor(uint8_t mode) {
  return (mode & 1) ? flow::PlayerReadContext(&SmallProject(), false, 0) : flow::FlowReadContext{};
}

// Whatever loads must write bytes that load again and write the same bytes,
// all with one context. `load(record, bytes, context)` returns a
// data::LoadResult.
template <class Record, class Load>
void CheckRoundTrip(std::string_view bytes, const data::ReadContext& context, Load load) {
  Record record;
  if (!load(record, bytes, &context).ok()) return;
  const std::string written = data::SaveDataToBytes(record, &context);
  Record again;
  if (!load(again, written, &context).ok()) std::abort();
  if (data::SaveDataToBytes(again, &context) != written) std::abort();
}

}  // namespace fuzz
