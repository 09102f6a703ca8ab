#pragma once
// The parameters of each command type that "アレンジ" may change, in their
// arrange order: where the value lives in the command (a parameter, a
// movement or a shot member) and the range a changed value is clamped into.

#include <cstdint>

#include "flow/flow_enums.h"
#include "flow/flow_record.h"

namespace play {

// A field of one command; exactly one of the pointers is set.
struct ArrangeTarget {
  int32_t* i32 = nullptr;
  int16_t* i16 = nullptr;
  int8_t* i8 = nullptr;
  flow::StatusRange range{0, 0};

  int64_t Get() const;
  // Writes a value already clamped into the range.
  void Set(int64_t value) const;
};

enum class ArrangeLookup : uint8_t {
  Found,
  NotFound,        // the type has no such position, or the command lacks the record it lives in
  NotArrangeable,  // the type has no arrangeable parameters
  Unaddressable,   // "円移動" and the like: listed as moves, with no positions to address
};

struct ArrangeResult {
  ArrangeLookup lookup = ArrangeLookup::NotArrangeable;
  ArrangeTarget target;
};

// The field at arrange position `position` of `cmd`, whose flow-numbering
// type is `flowType`.
ArrangeResult ArrangeFieldOf(flow::cFlowCmd& cmd, int flowType, int32_t position);

}  // namespace play
