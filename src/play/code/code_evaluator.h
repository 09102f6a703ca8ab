#pragma once
// The code language of "コードの実行": one integer statement made of
// space-separated tokens. Parenthesised parts and "rand( a , b )" are
// evaluated first and replaced in the text by their decimal values; the flat
// text left is then reduced by precedence ("*" "/" "%", then "+" "-", then
// "="), leftmost operator first, in 32-bit wrapping arithmetic.
//
// Evaluation stops at the first error. Assignments made before it stay.

#include <cstdint>
#include <string>
#include <string_view>

#include "play/code/code_objects.h"

namespace play {

enum class CodeOutcome : uint8_t {
  kDone,
  kError,           // `message` (Shift-JIS) is for the error box
  kStopped,         // an object's target slot is empty: no message
  kMissingOperand,  // an operator without a neighbour: a bad access of the operand list
};

struct CodeResult {
  CodeOutcome outcome = CodeOutcome::kDone;
  int32_t value = 0;        // the last operation's result; without one the first operand's value
  std::string message;      // kError
  long long badIndex = 0;   // kMissingOperand: the position asked for
  size_t operandCount = 0;  // kMissingOperand: the length of the list
};

struct CodeOptions {
  // System setting 49: an operation replaces only its left operand and
  // itself, so that the next operator of the same level takes the right one.
  bool rightOperandStays = false;
};

// Parentheses and function calls nested deeper than this are refused with
// an error, so that no text can exhaust the stack.
inline constexpr int kCodeMostNesting = 200;

// Evaluates `text` (Shift-JIS) against `objects`.
CodeResult EvaluateCode(std::string_view text, CodeObjects& objects, CodeOptions options = {});

}  // namespace play
