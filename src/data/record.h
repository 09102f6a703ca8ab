#pragma once
// DataRecord: the base of every stored record.
//
// A record type states, per data version, which of its fields a file of that
// version stores and in which order, by overriding RegisterMembers:
//
//   void RegisterMembers(uint32_t version) override {
//     AddMember("invincibleShift", invincibleShift);
//     AddMember("blockCharaShift", blockCharaShift);
//     if (version >= 119) AddMember("flyingShift", flyingShift);
//     AddString("name", name);
//   }
//
// and, when the file stores more after the generic part (sequences of records,
// lists of numbers or texts), by overriding Content the same way:
//
//   void Content(ContentVisitor& v, uint32_t version) override {
//     v.Records("animes", animes);
//   }
//
// Reading, writing, clearing, copying and the data tool's JSON all come from
// these two declarations; the names given are the names in the JSON. Upgrades
// of older files go in Migrate, which runs after the content was read.
//
// Registration rules:
// - numbers: AddMember(name, field) for a scalar (int8 … int64, their unsigned
//   forms or double; the C++ type gives width and signedness), AddMember(name,
//   std::array) for a fixed array, AddMemberGroup({{"a", &a}, {"b", &b}}) for
//   consecutive fields of one width stored as one entry of count n;
// - a field stored from version V is added only when version >= V, at its
//   place in the final order;
// - a field older files stored but the record no longer keeps: AddDropped
//   (width, count) for those versions; its bytes are read and discarded;
// - texts: AddString(name, text) or AddStrings(name, array) for n consecutive
//   texts; all numbers are stored before all texts.
//
// Tables are rebuilt from RegisterMembers at the start of every operation and
// are never copied, so copies of a record never point into another record.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/byte_stream.h"
#include "data/data_version.h"

namespace data {

class ContentVisitor;

enum class NumberKind : uint8_t { Signed, Unsigned, Float };

// One named field of the member table: `count` elements of `width` bytes
// at `ptr` (null for a dropped field).
struct FieldRef {
  const char* name;
  void* ptr;
  int32_t count;
  uint8_t width;
  NumberKind kind;
};

// One entry of the member table as the file stores it: the bytes of its
// fields [firstField, firstField + fieldCount), `count` elements in all.
struct MemberEntry {
  uint32_t firstField;
  uint32_t fieldCount;
  int32_t count;
  uint8_t width;
};

struct StringRef {
  const char* name;
  std::string* text;
  int32_t index;  // position within AddStrings, or -1 for AddString
};

template <class T>
constexpr NumberKind NumberKindOf() {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "stored numbers are integers or doubles");
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
  if constexpr (std::is_floating_point_v<T>) return NumberKind::Float;
  else if constexpr (std::is_signed_v<T>) return NumberKind::Signed;
  else return NumberKind::Unsigned;
}

// The member and string tables of one registration.
struct MemberTables {
  std::vector<MemberEntry> members;
  std::vector<FieldRef> fields;
  std::vector<StringRef> strings;
  void Clear() {
    members.clear();
    fields.clear();
    strings.clear();
  }
};

class DataRecord {
 public:
  DataRecord() = default;
  // Copies take no tables along: they are rebuilt from the copy's own fields.
  DataRecord(const DataRecord&) {}
  DataRecord& operator=(const DataRecord&) { return *this; }
  virtual ~DataRecord() = default;

  // Appends the entries a file of `version` stores, in file order. A type
  // derived from another record type calls the base's RegisterMembers first.
  virtual void RegisterMembers(uint32_t version);
  // The content stored after the generic part, in file order (none here).
  virtual void Content(ContentVisitor& visitor, uint32_t version);
  // Upgrades a record read from a file of `fileVersion` (< nDataVersion runs
  // only what the type needs); conditions are applied in ascending order.
  virtual void Migrate(uint32_t fileVersion);
  // Repairs that depend on the read's context (data/read_context.h), not on
  // the file: indices into the project's lists, links into palettes. Runs
  // right after Migrate; null `context` means no project (nothing here).
  virtual void Repair(const ReadContext* context);

  // Reads the record laid out by in.version(): the generic part, the content,
  // then the migrations and the repairs. Stops at the reader's first failure;
  // Migrate and Repair still run when the file merely ended early (the fields
  // past the end keep their values).
  virtual void Read(Reader& in);
  // Writes the record at nDataVersion.
  virtual void Write(Writer& out);

  // Sets every member registered at nDataVersion to zero and every string to
  // empty. Content (sequences) is left alone.
  void ClearAll();
  // Copies every registered member and string from `other`, a record of the
  // same type (checked: a different type copies nothing and returns false).
  bool CopyAll(DataRecord& other);

  // Builds the record's tables for `version` (clears them, then
  // RegisterMembers). The accessors show the tables of the last Register, or
  // of nDataVersion when there was none since construction or copy. Read and
  // Write register into tables of their own (kept per thread, so reading
  // many records allocates nothing), which leaves these as they were.
  void Register(uint32_t version);
  const std::vector<MemberEntry>& Members() const { return OwnTables().members; }
  const std::vector<FieldRef>& Fields() const { return OwnTables().fields; }
  const std::vector<StringRef>& Strings() const { return OwnTables().strings; }

  // The generic part alone (member count, members, string count, strings).
  void ReadGeneric(Reader& in);
  void WriteGeneric(Writer& out);

 protected:
  template <class T>
  void AddMember(const char* name, T& field) {
    AddRaw(name, &field, 1, sizeof(T), NumberKindOf<T>());
  }
  template <class T, size_t N>
  void AddMember(const char* name, std::array<T, N>& field) {
    AddRaw(name, field.data(), static_cast<int32_t>(N), sizeof(T), NumberKindOf<T>());
  }
  template <class T, size_t N>
  void AddMember(const char* name, T (&field)[N]) {
    AddRaw(name, field, static_cast<int32_t>(N), sizeof(T), NumberKindOf<T>());
  }
  // Separate fields of one type stored as one entry whose count is their
  // number (a row of the format naming each element).
  template <class T>
  void AddMemberGroup(std::initializer_list<std::pair<const char*, T*>> group) {
    const uint32_t first = static_cast<uint32_t>(target_->fields.size());
    for (const auto& [name, ptr] : group) target_->fields.push_back({name, ptr, 1, sizeof(T), NumberKindOf<T>()});
    target_->members.push_back(
        {first, static_cast<uint32_t>(group.size()), static_cast<int32_t>(group.size()), sizeof(T)});
  }
  // Bytes older files store for a field that is no longer kept.
  void AddDropped(int width, int32_t count = 1);

  void AddString(const char* name, std::string& text) { target_->strings.push_back({name, &text, -1}); }
  template <size_t N>
  void AddStrings(const char* name, std::array<std::string, N>& texts) {
    for (size_t i = 0; i < N; ++i) target_->strings.push_back({name, &texts[i], static_cast<int32_t>(i)});
  }
  void AddStrings(const char* name, std::string* texts, int32_t n) {
    for (int32_t i = 0; i < n; ++i) target_->strings.push_back({name, &texts[i], i});
  }

 private:
  void AddRaw(const char* name, void* ptr, int32_t count, int width, NumberKind kind);
  // Clears `tables` and registers this record's fields for `version` into it.
  void RegisterInto(MemberTables& tables, uint32_t version);
  const MemberTables& OwnTables() const;

  // Made on first use: most records never need their own tables, and a
  // record sits in long sequences (a stage holds a thousand messages).
  mutable std::unique_ptr<MemberTables> own_;
  MemberTables* target_ = nullptr;  // where Add* append during a registration
};

// The most text bytes a stored string holds; longer texts are cut when
// written (on a character boundary), as the files have always held them.
inline constexpr size_t kMaxStringBytes = 5119;

// Removes every carriage return (a text stored with CR LF holds LF alone).
void RemoveCarriageReturns(std::string& text);

}  // namespace data

#include "data/content_visitor.h"
