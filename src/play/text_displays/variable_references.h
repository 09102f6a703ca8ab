#pragma once
// Variable references in the text of a message: "#" followed by the variable
// number and "C" (a common variable) or "S" (a stage variable), then
// optionally "_" and a format — a digit for the least number of digits, "P"
// for a plus sign in front of a value that is not negative, "Z" for leading
// zeros instead of spaces. A "." right after a reference ends it and is
// dropped with it ("#C12_3Z.%" shows "007%" for 7). A reference that names no
// variable, or a number outside 1..1000, is left as it is written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace play {

// The text with every reference replaced by the value of its variable. A
// number past the end of its list is reported and reads the list's first
// variable (0 when the list is empty).
std::string ExpandVariableReferences(std::string_view text, const std::vector<int32_t>& commonVariables,
                                     const std::vector<int32_t>& stageVariables);

}  // namespace play
