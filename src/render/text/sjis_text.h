#pragma once
// Walking Shift-JIS texts character by character: a character is one byte, or
// a lead byte (0x81-0x9F, 0xE0-0xFC) with its trail byte (0x40-0x7E,
// 0x80-0xFC). A lead byte without a valid trail byte counts as one
// single-byte character. Lines are separated by "\n".

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

// A character as the glyph caches key it: the byte, or lead << 8 | trail.
struct SjisChar {
  uint16_t code = 0;
  bool fullWidth = false;
};

// The bytes of the character that starts at `at` (1 or 2; 0 at the end).
size_t SjisCharBytes(std::string_view text, size_t at);
// The characters of one line (no line break inside).
std::vector<SjisChar> SjisChars(std::string_view line);
// The lines of a text; a text always has at least one.
std::vector<std::string_view> SjisLines(std::string_view text);

// The number of characters of a text, a double-byte character counting once
// and line breaks not at all.
int TextCells(std::string_view text);

// The Unicode code point of a character, or 0 when code page 932 has none.
char32_t CodePointOf(SjisChar c);

}  // namespace render
