/*
 * Copies a message text and swaps its variable references for their values in a single pass. At
 * each "#" a reader measures the reference and collects its flags; the expander then either writes
 * the formatted value or copies the same bytes unchanged, and goes on after them. Inserted values
 * are not scanned again.
 */
#include "play/text_displays/variable_references.h"

#include <cstdlib>

#include "data/at.h"
#include "render/text/sjis_text.h"

namespace play {
namespace {

constexpr int64_t kLowestVariable = 1;
constexpr int64_t kHighestVariable = 1000;

struct Reference {
  size_t length = 0;  // bytes after the "#", the ending "." included
  bool common = false;
  bool stage = false;
  bool hasNumber = false;
  int64_t number = 0;  // held at kHighestVariable + 1 once it is past the range
  int width = 0;
  bool plus = false;
  bool zeros = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the reference whose "#" stands just before `from`.
Reference ReadReference(std::string_view text, size_t from) {
  Reference r;
  bool format = false;
  size_t i = from;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (format) {
        // Each digit replaces the one before, so the width is 0 to 9 and "_12" gives 2.
        r.width = c - '0';
      } else {
        r.hasNumber = true;
        // The cap keeps a long row of digits from overflowing, and 1001 still fails the range
        // check.
        r.number = std::min(r.number * 10 + (c - '0'), kHighestVariable + 1);
      }
    } else if (!format && (c == 'C' || c == 'c')) {
      r.common = true;
    } else if (!format && (c == 'S' || c == 's')) {
      r.stage = true;
    } else if (!format && c == '_') {
      format = true;
    } else if (format && (c == 'P' || c == 'p')) {
      r.plus = true;
    } else if (format && (c == 'Z' || c == 'z')) {
      r.zeros = true;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') ++i;
  r.length = i - from;
  return r;
}

int32_t ValueOf(const std::vector<int32_t>& list, int64_t index) {
  if (list.empty()) {
    data::ReportBadIndex('V', index, 0, sizeof(int32_t));
    return 0;
  }
  return data::At(list, index);
}

std::string Written(int32_t value, const Reference& r) {
  // Widened first, since the lowest int32 has no positive int32 counterpart.
  const int64_t wide = value;
  std::string digits = std::to_string(std::llabs(wide));
  if (digits.size() < static_cast<size_t>(r.width)) digits.insert(0, static_cast<size_t>(r.width) - digits.size(), '0');
  if (!r.zeros) {
    // The last digit is spared, so 0 still shows. With width 3, 7 becomes "007" and then two
    // spaces and a 7; a sign goes in front of the spaces.
    for (size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i) digits[i] = ' ';
  }
  if (value < 0) return "-" + digits;
  return r.plus ? "+" + digits : digits;
}

}  // namespace

std::string ExpandVariableReferences(std::string_view text, const std::vector<int32_t>& commonVariables,
                                     const std::vector<int32_t>& stageVariables) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '#') {
      const size_t bytes = render::SjisCharBytes(text, i);
      out.append(text.substr(i, bytes));
      i += bytes;
      continue;
    }
    const Reference r = ReadReference(text, i + 1);
    const bool names = (r.common || r.stage) && r.hasNumber && r.number >= kLowestVariable && r.number <= kHighestVariable;
    if (names) {
      // A reference with both letters reads the common list.
      out += Written(ValueOf(r.common ? commonVariables : stageVariables, r.number), r);
    } else {
      out.append(text.substr(i, 1 + r.length));
    }
    // Moves at least past the "#", even when nothing readable follows it.
    i += 1 + r.length;
  }
  return out;
}

}  // namespace play
