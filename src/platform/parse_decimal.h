#pragma once
#include <string_view>

namespace platform {

// A decimal integer from the start of a text: leading white space skipped, an
// optional "+" or "-", then the digits up to the first other character. No
// digits give 0; the value wraps at 32 bits.
int ParseDecimal(std::string_view text);

}  // namespace platform
