/*
 * Splits Shift-JIS text into characters and lines and turns a character into its Unicode code
 * point. StartsDoubleByte is the one test for character length, and ForEachChar and SjisCharBytes
 * both rest on it, so counting, listing and stepping through a text agree on where characters
 * begin.
 */
#include "render/text/sjis_text.h"

#include <string>

#include "platform/text.h"

namespace render {
namespace {

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// `at` must lie inside the text. A lead byte at the very end fails the size test before the next
// byte is read.
bool StartsDoubleByte(std::string_view text, size_t at) {
  return IsLeadByte(static_cast<uint8_t>(text[at])) && at + 1 < text.size() &&
         IsTrailByte(static_cast<uint8_t>(text[at + 1]));
}

// Calls fn(SjisChar) for every character of `text`, line breaks included.
template <class Fn>
void ForEachChar(std::string_view text, Fn&& fn) {
  for (size_t i = 0; i < text.size();) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    // The bytes 82 A0 41 give 0x82A0 as full width, then 0x41 as a single byte.
    if (StartsDoubleByte(text, i)) {
      fn(SjisChar{static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[i + 1])), true});
      i += 2;
    } else {
      fn(SjisChar{b, false});
      ++i;
    }
  }
}

}  // namespace

size_t SjisCharBytes(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  return StartsDoubleByte(text, at) ? 2 : 1;
}

std::vector<SjisChar> SjisChars(std::string_view line) {
  std::vector<SjisChar> chars;
  chars.reserve(line.size());
  ForEachChar(line, [&](SjisChar c) { chars.push_back(c); });
  return chars;
}

std::vector<std::string_view> SjisLines(std::string_view text) {
  // A trail byte is never 0x0A, so a plain byte search splits lines correctly.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // What follows the last break is a line too, even when empty: "a\n" gives "a" and "", and an
  // empty text gives one empty line. The views point into the caller's text, which must outlive
  // them.
  lines.push_back(text.substr(start));
  return lines;
}

int TextCells(std::string_view text) {
  int count = 0;
  ForEachChar(text, [&](SjisChar c) { count += c.code != '\n'; });
  return count;
}

// Goes through UTF-8 and decodes the first character by its leading byte. For example 0x82A0
// becomes E3 81 82, which gives 0x3000 + 0x40 + 0x02 = 0x3042.
char32_t CodePointOf(SjisChar c) {
  std::string bytes;
  if (c.fullWidth) bytes.push_back(static_cast<char>(c.code >> 8));
  bytes.push_back(static_cast<char>(c.code & 0xFF));
  std::string utf8 = platform::Cp932ToUtf8(bytes);
  if (utf8.empty()) return 0;
  auto u = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
  char32_t cp;
  if (u(0) < 0x80) cp = u(0);
  else if (u(0) < 0xE0 && utf8.size() >= 2) cp = (u(0) & 0x1F) << 6 | (u(1) & 0x3F);
  else if (u(0) < 0xF0 && utf8.size() >= 3) cp = (u(0) & 0x0F) << 12 | (u(1) & 0x3F) << 6 | (u(2) & 0x3F);
  else if (utf8.size() >= 4) cp = (u(0) & 0x07) << 18 | (u(1) & 0x3F) << 12 | (u(2) & 0x3F) << 6 | (u(3) & 0x3F);
  else return 0;
  // Bytes that are no CP932 character come back as surrogate escapes.
  return cp >= 0xD800 && cp <= 0xDFFF ? 0 : cp;
}

}  // namespace render
