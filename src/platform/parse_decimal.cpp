/*
 * Reads a leading decimal number from a text, treating unusable input as 0 rather than as an
 * error.
 */
#include "platform/parse_decimal.h"

#include <cstdint>

namespace platform {

int ParseDecimal(std::string_view text) {
  size_t i = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (i < text.size() && space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  // Unsigned arithmetic keeps the wrap well defined: "4294967297" gives 1, and "-5" becomes
  // 4294967291, which converts to -5.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace platform
