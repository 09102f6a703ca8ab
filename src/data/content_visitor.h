#pragma once
// What a record stores after its generic part, declared once in
// DataRecord::Content and visited by the reader, the writer and the data
// tool's JSON. Each call names the item (the name in the JSON) and moves it
// in the file's order:
//   Number      one number or a fixed array of numbers, no count;
//   Numbers     an int32 count, then that many numbers of the element width;
//   Text        one text in the string form (int32 length with its NUL);
//   Texts       an int32 count, then that many texts;
//   Records     an int32 count, then that many records (the sequence form);
//               new elements start as copies of a default-constructed one,
//               after emptying the sequence first with Refill::EmptyFirst;
//   Record      one nested record.
// Sections stored from a later version are written as `if (version >= V)`.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace data {

class DataRecord;

struct NumberSeq {
  void* vec;
  uint8_t width;
  NumberKind kind;
  size_t (*size)(void* vec);
  void (*resize)(void* vec, size_t n);  // new elements are 0
  void* (*data)(void* vec);
};

enum class Refill : uint8_t { Resize, EmptyFirst };

struct RecordSeq {
  void* vec;
  size_t (*size)(void* vec);
  void (*resize)(void* vec, size_t n, Refill refill);  // new elements are defaults
  DataRecord& (*at)(void* vec, size_t i);
};

template <class T>
NumberSeq MakeNumberSeq(std::vector<T>& values) {
  return NumberSeq{&values, sizeof(T), NumberKindOf<T>(),
                   [](void* v) { return static_cast<std::vector<T>*>(v)->size(); },
                   [](void* v, size_t n) { static_cast<std::vector<T>*>(v)->resize(n, T{}); },
                   [](void* v) -> void* { return static_cast<std::vector<T>*>(v)->data(); }};
}

template <class T>
RecordSeq MakeRecordSeq(std::vector<T>& records) {
  static_assert(std::is_base_of_v<DataRecord, T>);
  return RecordSeq{&records,
                   [](void* v) { return static_cast<std::vector<T>*>(v)->size(); },
                   [](void* v, size_t n, Refill r) {
                     auto& vec = *static_cast<std::vector<T>*>(v);
                     if (r == Refill::EmptyFirst) vec.clear();
                     vec.resize(n, T());  // new elements: copies of one default element
                   },
                   [](void* v, size_t i) -> DataRecord& { return (*static_cast<std::vector<T>*>(v))[i]; }};
}

class ContentVisitor {
 public:
  virtual ~ContentVisitor() = default;
  // True while reading a file (content may then be sized by the file).
  virtual bool Reading() const { return false; }

  template <class T>
  void Number(const char* name, T& value) {
    VisitNumber(name, &value, 1, sizeof(T), NumberKindOf<T>());
  }
  template <class T, size_t N>
  void Number(const char* name, std::array<T, N>& values) {
    VisitNumber(name, values.data(), static_cast<int32_t>(N), sizeof(T), NumberKindOf<T>());
  }
  template <class T>
  void Numbers(const char* name, std::vector<T>& values) {
    VisitNumbers(name, MakeNumberSeq(values));
  }
  void Text(const char* name, std::string& text) { VisitText(name, text); }
  void Texts(const char* name, std::vector<std::string>& texts) { VisitTexts(name, texts); }
  template <class T>
  void Records(const char* name, std::vector<T>& records, Refill refill = Refill::Resize) {
    VisitRecords(name, MakeRecordSeq(records), refill);
  }
  void Record(const char* name, DataRecord& record) { VisitRecord(name, record); }

 protected:
  virtual void VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind kind) = 0;
  virtual void VisitNumbers(const char* name, const NumberSeq& seq) = 0;
  virtual void VisitText(const char* name, std::string& text) = 0;
  virtual void VisitTexts(const char* name, std::vector<std::string>& texts) = 0;
  virtual void VisitRecords(const char* name, const RecordSeq& seq, Refill refill) = 0;
  virtual void VisitRecord(const char* name, DataRecord& record) = 0;
};

}  // namespace data
