#pragma once
// Texts inside the player are Shift-JIS (code page 932) bytes, as data files
// store them and as the system's own literals are defined. Conversion happens
// only at the edges: logs, message boxes, file names, the data tool's JSON.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// CP932 to UTF-8. A byte sequence that is not valid CP932 is kept: each such
// byte becomes U+DC80+byte (a lone surrogate escape, encoded as UTF-8 like
// Python's "surrogateescape"), so Utf8ToCp932 gives the original bytes back.
std::string Cp932ToUtf8(std::string_view cp932);
// UTF-8 to CP932, undoing the escapes of Cp932ToUtf8. Characters CP932 cannot
// hold become "?".
std::string Utf8ToCp932(std::string_view utf8);

// The system's own texts are written in the source as UTF-8 and handed around
// as CP932: Sjis("エラー") gives the Shift-JIS bytes.
std::string Sjis(std::string_view utf8);

// Like Cp932ToUtf8, but escapes become U+FFFD: for display only.
std::string Cp932ToUtf8ForDisplay(std::string_view cp932);

// The length in bytes (1 or 2) of the Shift-JIS character that starts at
// `at`. The second byte of a double-byte character can be any of 0x40..0x7E
// and 0x80..0xFC, so ASCII bytes such as the backslash (0x5C, the second
// byte of "ソ") or "A" (0x41, of "ア") are characters only where one starts.
size_t Cp932CharLength(std::string_view cp932, size_t at);

// ASCII letters A..Z folded to a..z, every other byte kept: the one case
// folding of names (files, keys, glyphs). Safe on UTF-8, whose multi-byte
// characters hold no ASCII bytes.
char FoldAsciiCase(char c);
std::string FoldAsciiCase(std::string_view text);
// The same on Shift-JIS text: only single-byte characters are folded, never
// the second byte of a double-byte one.
std::string FoldCp932Case(std::string_view cp932);

// Whether the system's CP932 converter (iconv) could be opened. Without it
// every byte above 0x7F is kept as an escape and shown as U+FFFD.
bool Cp932ConverterAvailable();

}  // namespace platform
