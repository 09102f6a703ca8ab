#pragma once
// The operators that change a value ("＝", "＋", "－", "×", "÷", the
// remainder and "X ％") and the clamp of the result into the range of what
// they change. The status commands and "アレンジ" share them.

#include <cstdint>

#include "flow/flow_enums.h"

namespace play {

enum ValueOp : int32_t {
  kOpSet = 0,
  kOpAdd = 1,
  kOpSubtract = 2,
  kOpMultiply = 3,
  kOpDivide = 4,      // a divisor of 0 changes nothing
  kOpRemainder = 5,   // "÷ X の余り"; 0 changes nothing
  kOpPercent = 6,     // "X ％"
};

// `value` × `percent` / 100, rounded half away from zero.
int64_t PercentOf(int64_t value, int64_t percent);

// `current` changed by `op` with `operand`, clamped into `range`. A product
// too large for the range takes the end on its side; an unknown operator
// leaves the value as it is (clamped).
int64_t ApplyOp(int32_t op, int64_t current, int64_t operand, flow::StatusRange range);

}  // namespace play
