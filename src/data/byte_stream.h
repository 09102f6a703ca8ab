#pragma once
// Bounded little-endian reading and writing of data files.
//
// A Reader works on bytes in memory and never reads outside them. Its first
// failure sticks: every later read is a no-op that leaves its destination
// unchanged, so a record read from a damaged file keeps the values it had
// for every field after the point of failure, and no loop driven by a stored
// count can run on. Counts are checked against the bytes that remain before
// anything is allocated for them.
//
// Running out of bytes is LoadStatus::Truncated: the fields read so far hold
// their values and the rest stay unchanged, which is how the stored files
// always behaved on a short file. Every other status means the bytes cannot
// be what this program writes (a negative count, a count the rest of the file
// cannot hold, a string length below 1, more members than the version
// declares).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/read_context.h"

namespace data {

enum class LoadStatus : uint8_t {
  Ok,
  Unreadable,      // the file cannot be opened or read
  Newer,           // the header's version is above nDataVersion
  Truncated,       // the bytes end inside the content
  NegativeCount,   // a stored count or member count below 0
  CountTooLarge,   // a count the remaining bytes cannot hold
  BadStringLength, // a string length below 1
  SurplusMembers,  // more members than the record declares for the version
  SurplusStrings,  // more strings than the record declares for the version
  BadContent,      // a check of the file type failed (an end marker, a value)
  OutOfMemory,     // the content needs more memory than the process can have
};

// A short English name of the status, for logs and the data tool.
const char* LoadStatusName(LoadStatus status);

class Reader {
 public:
  // `version` is the data version the bytes are laid out by; `context` what
  // the records read need to know besides the bytes (null: no project).
  explicit Reader(std::string_view bytes, uint32_t version = 0, const ReadContext* context = nullptr)
      : bytes_(bytes), version_(version), context_(context) {}

  uint32_t version() const { return version_; }
  void set_version(uint32_t version) { version_ = version; }
  const ReadContext* context() const { return context_; }
  void set_context(const ReadContext* context) { context_ = context; }

  bool ok() const { return status_ == LoadStatus::Ok; }
  // The bytes ended before what they declare (Truncated or CountTooLarge):
  // the stored files always left the rest unchanged in that case.
  bool short_file() const { return status_ == LoadStatus::Truncated || status_ == LoadStatus::CountTooLarge; }
  LoadStatus status() const { return status_; }
  // The offset at which the first failure happened (or the current offset).
  size_t failure_offset() const { return failureOffset_; }
  const char* failure_what() const { return failureWhat_; }
  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool at_end() const { return offset_ == bytes_.size(); }

  // Records the first failure (at the current offset, or at `at`); later
  // calls keep the first.
  void Fail(LoadStatus status, const char* what) { FailAt(status, what, offset_); }
  void FailAt(LoadStatus status, const char* what, size_t at);

  // Copies n bytes to dst; on a short read nothing is copied and the reader
  // fails with Truncated.
  bool ReadBytes(void* dst, size_t n, const char* what = "data");
  bool Skip(size_t n, const char* what = "data");

  template <class T>
  bool ReadValue(T& value, const char* what = "value") {
    static_assert(std::is_trivially_copyable_v<T>);
    return ReadBytes(&value, sizeof(T), what);  // the file and the machine are little-endian
  }
  bool ReadInt32(int32_t& value, const char* what = "int32") { return ReadValue(value, what); }

  // Reads an int32 count of elements each at least `minElementBytes` long and
  // checks it against what remains. On failure `count` is 0.
  bool ReadCount(int32_t& count, size_t minElementBytes, const char* what = "count");

  // Records that may contain records of their own kind (carried flows) count
  // how deep they are: EnterNested fails the reader with BadContent and
  // `what` once `limit` levels are open; each successful call is paired with
  // LeaveNested.
  bool EnterNested(int limit, const char* what);
  void LeaveNested() { --nesting_; }

 private:
  std::string_view bytes_;
  size_t offset_ = 0;
  uint32_t version_;
  const ReadContext* context_;
  int nesting_ = 0;
  LoadStatus status_ = LoadStatus::Ok;
  size_t failureOffset_ = 0;
  const char* failureWhat_ = "";
};

class Writer {
 public:
  // The context records check their links against as they are written
  // (null: no project, no palettes).
  const ReadContext* context() const { return context_; }
  void set_context(const ReadContext* context) { context_ = context; }

  std::string& bytes() { return bytes_; }
  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

  void WriteBytes(const void* src, size_t n) { bytes_.append(static_cast<const char*>(src), n); }
  void WriteZeros(size_t n) { bytes_.append(n, '\0'); }
  template <class T>
  void WriteValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBytes(&value, sizeof(T));
  }
  void WriteInt32(int32_t value) { WriteValue(value); }

 private:
  std::string bytes_;
  const ReadContext* context_ = nullptr;
};

}  // namespace data
