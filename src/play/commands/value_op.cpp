/*
 * Computes the result of one value operator in 64 bits without overflow and fits it into the
 * caller's range. The three arithmetic helpers pin a result that leaves int64 to the end on its
 * side, PercentOf builds on the multiplying one, and ApplyOp clamps as its last step.
 */
#include "play/commands/value_op.h"

#include <algorithm>
#include <limits>

namespace play {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Saturating arithmetic: the values come from data and may be anything.
int64_t Add(int64_t a, int64_t b) {
  int64_t r = 0;
  // A sum overflows only when both operands have the same sign, so the sign of `b` alone tells
  // which end was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
  return r;
}

int64_t Subtract(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kMax : kMin;
  return r;
}

int64_t Multiply(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? kMax : kMin;
  return r;
}

}  // namespace

int64_t PercentOf(int64_t value, int64_t percent) {
  const int64_t product = Multiply(value, percent);
  const int64_t whole = product / 100;
  const int64_t rest = product % 100;
  // Division truncates toward zero and the rest keeps the product's sign: 250 gives 2 rest 50, so
  // 3; -250 gives -2 rest -50, so -3.
  if (rest >= 50) return whole + 1;
  if (rest <= -50) return whole - 1;
  return whole;
}

int64_t ApplyOp(int32_t op, int64_t current, int64_t operand, flow::StatusRange range) {
  int64_t result = current;
  switch (op) {
    case kOpSet: result = operand; break;
    case kOpAdd: result = Add(current, operand); break;
    case kOpSubtract: result = Subtract(current, operand); break;
    case kOpMultiply: result = Multiply(current, operand); break;
    case kOpDivide:
      // The smallest int64 divided by -1 does not fit, so that divisor goes through Subtract,
      // which saturates.
      if (operand != 0) result = operand == -1 ? Subtract(0, current) : current / operand;
      break;
    case kOpRemainder:
      if (operand != 0) result = operand == -1 ? 0 : current % operand;
      break;
    case kOpPercent: result = PercentOf(current, operand); break;
    default: break;
  }
  const int64_t lo = range.min;
  // std::clamp needs lo <= hi; a range whose max lies below its min collapses to min.
  const int64_t hi = std::max<int64_t>(range.min, range.max);
  return std::clamp(result, lo, hi);
}

}  // namespace play
