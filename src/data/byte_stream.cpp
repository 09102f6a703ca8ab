/*
 * Implements the bounds checks and the sticky failure of Reader. Reads test the status first and
 * move the offset only on success, so offset_ never passes the end of the bytes and remaining()
 * cannot wrap.
 */
#include "data/byte_stream.h"

namespace data {

const char* LoadStatusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::Ok: return "ok";
    case LoadStatus::Unreadable: return "cannot be read";
    case LoadStatus::Newer: return "newer data version";
    case LoadStatus::Truncated: return "file ends early";
    case LoadStatus::NegativeCount: return "negative count";
    case LoadStatus::CountTooLarge: return "count larger than the file can hold";
    case LoadStatus::BadStringLength: return "string length below 1";
    case LoadStatus::SurplusMembers: return "more members than the version declares";
    case LoadStatus::SurplusStrings: return "more strings than the version declares";
    case LoadStatus::BadContent: return "damaged content";
    case LoadStatus::OutOfMemory: return "more content than memory";
  }
  return "unknown";
}

void Reader::FailAt(LoadStatus status, const char* what, size_t at) {
  if (status_ != LoadStatus::Ok) return;
  status_ = status;
  failureOffset_ = at;
  failureWhat_ = what;
}

bool Reader::ReadBytes(void* dst, size_t n, const char* what) {
  if (!ok()) return false;
  // Comparing with what remains avoids the sum offset_ + n, which could overflow for a huge n.
  if (n > remaining()) {
    Fail(LoadStatus::Truncated, what);
    return false;
  }
  if (n) std::memcpy(dst, bytes_.data() + offset_, n);
  offset_ += n;
  return true;
}

bool Reader::Skip(size_t n, const char* what) {
  if (!ok()) return false;
  if (n > remaining()) {
    Fail(LoadStatus::Truncated, what);
    return false;
  }
  offset_ += n;
  return true;
}

bool Reader::ReadCount(int32_t& count, size_t minElementBytes, const char* what) {
  int32_t stored = 0;
  // Cleared before the read, so a caller that loops on count after a failure does nothing.
  count = 0;
  if (!ReadInt32(stored, what)) return false;
  if (stored < 0) {
    FailAt(LoadStatus::NegativeCount, what, offset_ - 4);  // the offset of the count itself
    return false;
  }
  // With 100 bytes left, a count of 30 at 4 bytes each needs 120 and fails. A minElementBytes of 0
  // turns this check off.
  if (minElementBytes && static_cast<uint64_t>(stored) * minElementBytes > remaining()) {
    FailAt(LoadStatus::CountTooLarge, what, offset_ - 4);
    return false;
  }
  count = stored;
  return true;
}

// With a limit of 2, two levels open and the third call fails. A failed call does not raise the
// depth, so it must not be paired with LeaveNested.
bool Reader::EnterNested(int limit, const char* what) {
  if (nesting_ >= limit) {
    Fail(LoadStatus::BadContent, what);
    return false;
  }
  ++nesting_;
  return true;
}

}  // namespace data
