/*
 * Converts text between CP932 and UTF-8 one character at a time, so a character iconv rejects does
 * not end the conversion. Both directions copy ASCII straight through and hand other characters to
 * one of two shared iconv converters. Bytes rejected on the way to UTF-8 can travel as surrogate
 * escapes, which the way back recognises before iconv sees them. The length and case helpers look
 * at bytes alone and need no converter.
 */
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

namespace platform {
namespace {

// glibc's "CP932" matches the Windows code page (0x5C is the backslash, 0x815F
// the fullwidth one), which "SHIFT_JIS" does not.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts one unit (a character of 1..4 bytes); returns bytes consumed or 0
  // when the input does not start with a valid character.
  size_t ConvertOne(std::string_view in, size_t maxLen, std::string& out) {
    // An iconv descriptor carries conversion state and must not be used by two threads at once,
    // and both converters are shared by all callers.
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t len = 1; len <= maxLen && len <= in.size(); ++len) {
      // Drops the state left by the attempt before. For 83 41 the one-byte try ends in EINVAL
      // (incomplete), and the two-byte try must start afresh.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      char* src = const_cast<char*>(in.data());
      size_t srcLeft = len;
      char buffer[16];
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      if (r != static_cast<size_t>(-1) && srcLeft == 0) {
        out.append(buffer, dst - buffer);
        return len;
      }
      if (errno != EINVAL) return 0;  // EILSEQ: not valid at any length
    }
    return 0;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

Converter& ToUtf8() {
  static Converter c("UTF-8", "CP932");
  return c;
}
Converter& ToCp932() {
  static Converter c("CP932", "UTF-8");
  return c;
}

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FromCp932(std::string_view in, bool escapeInvalid) {
  std::string out;
  out.reserve(in.size() * 3 / 2);
  size_t i = 0;
  while (i < in.size()) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    size_t used = ToUtf8().ConvertOne(in.substr(i), 2, out);
    if (used == 0) {
      // b is at least 0x80 here, so the escape lies in U+DC80..U+DCFF: 0x81 gives U+DC81, written
      // ED B2 81. Only one byte is used up, since the next may start a valid character.
      AppendUtf8(escapeInvalid ? 0xDC00 + b : 0xFFFD, out);
      used = 1;
    }
    i += used;
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) { return FromCp932(cp932, true); }
std::string Cp932ToUtf8ForDisplay(std::string_view cp932) { return FromCp932(cp932, false); }

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // An escaped byte: U+DC80..U+DCFF as ED B2 80 .. ED B3 BF.
    if (len == 3 && i + 3 <= utf8.size() && b == 0xED) {
      // ED B2 81 gives 0xD000 | 0xC80 | 0x01 = 0xDC81, and so the byte 0x81.
      uint32_t cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      if (cp >= 0xDC80 && cp <= 0xDCFF) {
        out += static_cast<char>(cp - 0xDC00);
        i += 3;
        continue;
      }
    }
    size_t used = len > 1 ? ToCp932().ConvertOne(utf8.substr(i), len, out) : 0;
    if (used == 0) {
      out += '?';
      // Skips the whole character so that it yields a single "?". A sequence cut off by the end
      // moves i past it, which ends the loop.
      used = len;
    }
    i += used;
  }
  return out;
}

std::string Sjis(std::string_view utf8) { return Utf8ToCp932(utf8); }

// `at` must be below the size. A lead byte without a fitting trail byte counts as 1, so a walk by
// this length stays inside the text.
size_t Cp932CharLength(std::string_view cp932, size_t at) {
  const auto lead = static_cast<unsigned char>(cp932[at]);
  const bool leadByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (!leadByte || at + 1 >= cp932.size()) return 1;
  const auto trail = static_cast<unsigned char>(cp932[at + 1]);
  const bool trailByte = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
  return trailByte ? 2 : 1;
}

char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldAsciiCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldAsciiCase(c);
  return out;
}

std::string FoldCp932Case(std::string_view cp932) {
  std::string out(cp932);
  // Walking by character steps over trail bytes: in 83 41 the 0x41 stays. Folding before measuring
  // changes no length, as letters are not lead bytes.
  for (size_t i = 0; i < out.size(); i += Cp932CharLength(out, i)) out[i] = FoldAsciiCase(out[i]);
  return out;
}

bool Cp932ConverterAvailable() { return ToUtf8().ok() && ToCp932().ok(); }

}  // namespace platform
