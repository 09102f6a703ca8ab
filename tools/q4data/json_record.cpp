/*
 * Converts data records to JSON and back by walking what each record registers and then what its
 * content visit hands over. Dumping starts at RecordToJson, which writes numbers and table strings
 * itself and passes the content to DumpVisitor; nested records recurse. Building starts at
 * RecordFromJson and runs through BuildRecord and BuildVisitor in the same order, so both
 * directions agree on names and shapes. Lookups during a build add their name to a set that
 * BuildRecord checks at the end for leftover keys. Build errors are thrown from wherever they
 * occur, with the field's path, and become a false result in RecordFromJson.
 */
#include "q4data/json_record.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>

#include "flow/flow_record.h"
#include "platform/log.h"
#include "platform/text.h"

namespace q4data {
namespace {

using data::NumberKind;

// Thrown at whatever depth a value is refused and caught in RecordFromJson, so it does not leave
// this file.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the bytes as unsigned, since a negative char would index before the digit table: byte 0x8F
// gives "8f".
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s.push_back(digits[c >> 4]);
    s.push_back(digits[c & 15]);
  }
  return s;
}

// Accepts digits of either case. An odd length fails with `bytes` untouched, but a bad digit fails
// after `bytes` has been cleared and perhaps partly filled. Empty input succeeds with no bytes.
bool Unhex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      // Makes room for the next digit: "7f" gives 7, then 0x70 | 15 = 127.
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return false;
    }
    bytes.push_back(static_cast<char>(v));
  }
  return true;
}

Json NumberToJson(const void* ptr, int width, NumberKind kind) {
  if (kind == NumberKind::Float) {
    double d;
    if (width == 8) std::memcpy(&d, ptr, 8);
    else {
      float f;
      std::memcpy(&f, ptr, 4);
      // Widening is exact, so narrowing again in NumberFromJson gives back the same float.
      d = f;
    }
    if (std::isfinite(d)) return d;
    // JSON has no infinity or NaN, so the raw bits go out as hex, padded to two digits per byte: a
    // float infinity is "0x7f800000". Zeroing first keeps the upper half clean when only 4 bytes
    // are copied.
    uint64_t bits = 0;
    std::memcpy(&bits, ptr, width);
    return platform::FormatMessage("0x%0*llx", width * 2, static_cast<unsigned long long>(bits));
  }
  uint64_t bits = 0;
  std::memcpy(&bits, ptr, width);  // little-endian
  if (kind == NumberKind::Unsigned) return bits;
  // Moves the field's sign bit to bit 63, then shifts back so that it fills the upper bits. One
  // byte 0xFE is shifted by 56 each way and comes out as -2.
  const int shift = 64 - 8 * width;
  return static_cast<int64_t>(bits << shift) >> shift;
}

// Inverse of NumberToJson. The target is written only once the value has passed its checks, so a
// refused number leaves the field as it was.
void NumberFromJson(const Json& j, void* ptr, int width, NumberKind kind, const std::string& name) {
  if (kind == NumberKind::Float) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      std::string bytes;
      // The length must match the width exactly: 10 characters for a float, 18 for a double. The
      // rfind from position 0 is a prefix test.
      if (s.size() == 2 + 2u * width && s.rfind("0x", 0) == 0 && Unhex(s.substr(2), bytes)) {
        // the hex digits are the value's bits, most significant first
        for (int i = 0; i < width; ++i) static_cast<char*>(ptr)[i] = bytes[width - 1 - i];
        return;
      }
      throw BuildError(name + ": not a number");
    }
    if (!j.is_number()) throw BuildError(name + ": not a number");
    const double d = j.get<double>();
    if (width == 8) std::memcpy(ptr, &d, 8);
    else {
      const float f = static_cast<float>(d);
      std::memcpy(ptr, &f, 4);
    }
    return;
  }
  // A number written as 1.0 is a floating-point value to the parser and is refused here, as are
  // booleans and null.
  if (!j.is_number_integer()) throw BuildError(name + ": not an integer");
  const int bits = 8 * width;
  uint64_t stored;
  // The parser keeps a non-negative integer as unsigned and one with a minus sign as signed, so
  // this branch needs only the upper limit and the other only the lower.
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    // For 8 bits the limit is 255 unsigned or 127 signed. The 64-bit unsigned case stands apart
    // because shifting by 64 is undefined.
    const uint64_t max = kind == NumberKind::Unsigned ? (bits == 64 ? ~0ull : (1ull << bits) - 1)
                                                      : (1ull << (bits - 1)) - 1;
    if (v > max) throw BuildError(name + ": out of range");
    stored = v;
  } else {
    const int64_t v = j.get<int64_t>();
    // Any negative value is below the unsigned minimum of 0; for a signed 8-bit field the minimum
    // is -128.
    const int64_t min = kind == NumberKind::Unsigned ? 0 : (bits == 64 ? std::numeric_limits<int64_t>::min()
                                                                        : -(int64_t{1} << (bits - 1)));
    if (v < min) throw BuildError(name + ": out of range");
    stored = static_cast<uint64_t>(v);
  }
  // Takes the low bytes, which come first on a little-endian machine: -2 is stored as 0xFF...FE,
  // and a one-byte field receives 0xFE.
  std::memcpy(ptr, &stored, width);
}

Json NumbersToJson(const void* ptr, int32_t count, int width, NumberKind kind) {
  Json a = Json::array();
  for (int32_t i = 0; i < count; ++i) a.push_back(NumberToJson(static_cast<const char*>(ptr) + i * width, width, kind));
  return a;
}

// The length must equal `count`, since the target has a fixed size here; VisitNumbers resizes its
// sequence before calling.
void NumbersFromJson(const Json& j, void* ptr, int32_t count, int width, NumberKind kind, const std::string& name) {
  if (!j.is_array() || j.size() != static_cast<size_t>(count)) {
    throw BuildError(name + ": an array of " + std::to_string(count) + " numbers is expected");
  }
  for (int32_t i = 0; i < count; ++i) {
    NumberFromJson(j[i], static_cast<char*>(ptr) + i * width, width, kind, name + "[" + std::to_string(i) + "]");
  }
}

// Writes each visited item into the object RecordToJson is filling. It holds only a reference, so
// that object must outlive the visitor.
class DumpVisitor : public data::ContentVisitor {
 public:
  explicit DumpVisitor(Json& out) : out_(out) {}

 protected:
  void VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind kind) override {
    // A count of 1 is a bare number; BuildVisitor::VisitNumber makes the same test and the two
    // must stay in step.
    out_[name] = count == 1 ? NumberToJson(ptr, width, kind) : NumbersToJson(ptr, count, width, kind);
  }
  void VisitNumbers(const char* name, const data::NumberSeq& seq) override {
    // A sequence stays an array even with one element, because its length can vary.
    out_[name] = NumbersToJson(seq.data(seq.vec), static_cast<int32_t>(seq.size(seq.vec)), seq.width, seq.kind);
  }
  void VisitText(const char* name, std::string& text) override { out_[name] = TextToJson(text); }
  void VisitTexts(const char* name, std::vector<std::string>& texts) override {
    Json a = Json::array();
    for (const std::string& t : texts) a.push_back(TextToJson(t));
    out_[name] = std::move(a);
  }
  void VisitRecords(const char* name, const data::RecordSeq& seq, data::Refill) override {
    Json a = Json::array();
    for (size_t i = 0; i < seq.size(seq.vec); ++i) a.push_back(RecordToJson(seq.at(seq.vec, i)));
    out_[name] = std::move(a);
  }
  void VisitRecord(const char* name, data::DataRecord& record) override { out_[name] = RecordToJson(record); }

 private:
  Json& out_;
};

// `flowDepth` counts the carried flows open around `record`, as a read
// does: a document nesting them deeper than a file may fails the same way.
void BuildRecord(const Json& json, data::DataRecord& record, const std::string& path, int flowDepth);

// Fills one record from one JSON object. The object, the name set and the path are references into
// the BuildRecord call that made it, so it must not outlive that call.
class BuildVisitor : public data::ContentVisitor {
 public:
  BuildVisitor(const Json& in, std::set<std::string>& used, const std::string& path, int flowDepth)
      : in_(in), used_(used), path_(path), flowDepth_(flowDepth) {}

  // Marks the name as known even when the key is absent. Null means the key is missing and the
  // caller leaves the value alone; a key holding JSON null is found, and then fails the type
  // check.
  const Json* Find(const char* name) {
    used_.insert(name);
    auto it = in_.find(name);
    return it == in_.end() ? nullptr : &*it;
  }
  std::string Name(const char* name) const { return path_ + name; }

  // Public: the generic part goes through the same lookups as the content.
  void VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind kind) override {
    if (const Json* j = Find(name)) {
      if (count == 1) NumberFromJson(*j, ptr, width, kind, Name(name));
      else NumbersFromJson(*j, ptr, count, width, kind, Name(name));
    }
  }
  void VisitNumbers(const char* name, const data::NumberSeq& seq) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) throw BuildError(Name(name) + ": an array is expected");
    seq.resize(seq.vec, j->size());
    NumbersFromJson(*j, seq.data(seq.vec), static_cast<int32_t>(j->size()), seq.width, seq.kind, Name(name));
  }
  void VisitText(const char* name, std::string& text) override {
    if (const Json* j = Find(name)) {
      if (!TextFromJson(*j, text)) throw BuildError(Name(name) + ": not a text");
    }
  }
  void VisitTexts(const char* name, std::vector<std::string>& texts) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) throw BuildError(Name(name) + ": an array is expected");
    texts.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      if (!TextFromJson((*j)[i], texts[i])) throw BuildError(Name(name) + "[" + std::to_string(i) + "]: not a text");
    }
  }
  void VisitRecords(const char* name, const data::RecordSeq& seq, data::Refill) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) throw BuildError(Name(name) + ": an array is expected");
    // Uses EmptyFirst whatever refill mode the visit was given.
    seq.resize(seq.vec, j->size(), data::Refill::EmptyFirst);
    for (size_t i = 0; i < j->size(); ++i) {
      // The prefix ends in a dot, so a field x of the third element of "list" is reported as
      // "list[2].x".
      BuildRecord((*j)[i], seq.at(seq.vec, i), Name(name) + "[" + std::to_string(i) + "].", flowDepth_);
    }
  }
  void VisitRecord(const char* name, data::DataRecord& record) override {
    if (const Json* j = Find(name)) BuildRecord(*j, record, Name(name) + ".", flowDepth_);
  }

 private:
  const Json& in_;
  std::set<std::string>& used_;
  const std::string& path_;
  int flowDepth_;
};

void BuildRecord(const Json& json, data::DataRecord& record, const std::string& path, int flowDepth) {
  if (dynamic_cast<const flow::cFlow*>(&record)) {
    // Checked before counting this flow, so exactly kMaxFlowNesting flows may be open at once. The
    // substr drops the path's trailing dot.
    if (flowDepth >= flow::kMaxFlowNesting) throw BuildError(path.substr(0, path.size() - 1) + ": " + flow::kFlowsTooDeep);
    ++flowDepth;
  }
  if (!json.is_object()) throw BuildError((path.empty() ? "record" : path) + ": an object is expected");
  std::set<std::string> used;
  // Registration comes first because the loops below walk the fields and strings it lists.
  record.Register(data::nDataVersion);
  BuildVisitor visitor(json, used, path, flowDepth);
  BuildVisitor& generic = visitor;
  for (const data::FieldRef& f : record.Fields()) {
    // An entry without a pointer is skipped and its name not marked; RecordToJson leaves it out
    // too.
    if (f.ptr) generic.VisitNumber(f.name, f.ptr, f.count, f.width, f.kind);
  }
  const auto& strings = record.Strings();
  for (size_t i = 0; i < strings.size(); ++i) {
    const data::StringRef& s = strings[i];
    if (s.index < 0) {
      generic.VisitText(s.name, *s.text);
      continue;
    }
    // Gathers consecutive entries of one name whose indexes run on into one JSON array: indexes 0,
    // 1, 2 give n = 3. A different name or a restarted index ends the run.
    size_t n = 1;
    while (i + n < strings.size() && strings[i + n].index == static_cast<int32_t>(n) &&
           std::strcmp(strings[i + n].name, s.name) == 0) {
      ++n;
    }
    std::vector<std::string> texts;
    // Starts from the current texts, so a missing key leaves the count and the values unchanged.
    for (size_t k = 0; k < n; ++k) texts.push_back(*strings[i + k].text);
    generic.VisitTexts(s.name, texts);
    // VisitTexts resizes to the JSON array's length, so a wrong number of texts shows up here,
    // before any is copied back.
    if (texts.size() != n) throw BuildError(path + s.name + ": an array of " + std::to_string(n) + " texts is expected");
    for (size_t k = 0; k < n; ++k) *strings[i + k].text = texts[k];
    // The loop's own ++i takes the last step past the run.
    i += n - 1;
  }
  for (const data::StringRef& s : record.Strings()) data::RemoveCarriageReturns(*s.text);
  record.Content(visitor, data::nDataVersion);
  // Has to come after Content, since only then have all lookups marked their names.
  for (const auto& item : json.items()) {
    if (!used.count(item.key())) throw BuildError(path + item.key() + ": unknown field");
  }
}

// The deepest nesting of arrays and objects in `text`, counted without
// recursion; strings are skipped. Stops counting once past `limit`.
size_t JsonDepth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  // Ends as soon as the limit is passed, so the result is then limit + 1 and not the true depth.
  for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The guard above keeps a stray closing bracket from wrapping the unsigned depth. Bracket
      // kinds are not matched; malformed text is left for the parser to refuse.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool ParseDocument(std::string_view text, Json& document, std::string& error) {
  if (JsonDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    error = "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (" +
            flow::kFlowsTooDeep + ")";
    return false;
  }
  // With exceptions turned off, bad input yields a discarded value instead of a throw.
  document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

Json TextToJson(const std::string& cp932) {
  std::string utf8 = platform::Cp932ToUtf8(cp932);
  // The two byte pairs begin the UTF-8 forms of the lone surrogates U+DC80 to U+DCFF. Those are
  // not valid UTF-8, which the JSON library refuses to write, so such a text goes out as hex even
  // if it survives the round trip.
  if (platform::Utf8ToCp932(utf8) == cp932 && utf8.find("\xED\xB2") == std::string::npos &&
      utf8.find("\xED\xB3") == std::string::npos) {
    return utf8;
  }
  return Json{{"cp932", Hex(cp932)}};
}

bool TextFromJson(const Json& json, std::string& cp932) {
  if (json.is_string()) {
    cp932 = platform::Utf8ToCp932(json.get<std::string>());
    return true;
  }
  // The key must be known to exist before the lookup, because operator[] on a const object does
  // not allow a missing one.
  if (json.is_object() && json.size() == 1 && json.contains("cp932") && json["cp932"].is_string()) {
    return Unhex(json["cp932"].get<std::string>(), cp932);
  }
  return false;
}

Json RecordToJson(data::DataRecord& record) {
  Json out = Json::object();
  record.Register(data::nDataVersion);
  for (const data::FieldRef& f : record.Fields()) {
    if (!f.ptr) continue;
    out[f.name] = f.count == 1 ? NumberToJson(f.ptr, f.width, f.kind) : NumbersToJson(f.ptr, f.count, f.width, f.kind);
  }
  for (const data::StringRef& s : record.Strings()) {
    // The first push_back turns the new null entry into an array, and later entries of the same
    // name append to it.
    if (s.index < 0) out[s.name] = TextToJson(*s.text);
    else out[s.name].push_back(TextToJson(*s.text));
  }
  DumpVisitor visitor(out);
  record.Content(visitor, data::nDataVersion);
  return out;
}

// The record is filled in place, so after a failure it keeps whatever was set before the error.
bool RecordFromJson(const Json& json, data::DataRecord& record, std::string& error) {
  try {
    BuildRecord(json, record, "", 0);
    return true;
  } catch (const BuildError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace q4data
