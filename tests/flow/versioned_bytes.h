#pragma once
// Stored bytes of records as a file of an older version holds them: the
// generic part and the content laid out by the record's own declarations for
// that version, nested records included. Fields a version drops are written
// as zeros.

#include <cstring>
#include <string>

#include "data/byte_stream.h"
#include "data/record.h"
#include "data/record_io.h"

namespace flow::testing {

class VersionedWriteVisitor;

inline void WriteAtVersion(data::DataRecord& record, data::Writer& out, uint32_t version);

class VersionedWriteVisitor : public data::ContentVisitor {
 public:
  VersionedWriteVisitor(data::Writer& out, uint32_t version) : out_(out), version_(version) {}

 protected:
  void VisitNumber(const char*, void* ptr, int32_t count, int width, data::NumberKind) override {
    out_.WriteBytes(ptr, static_cast<size_t>(count) * width);
  }
  void VisitNumbers(const char*, const data::NumberSeq& seq) override { data::WriteNumberSeq(out_, seq); }
  void VisitText(const char*, std::string& text) override { data::WriteString(out_, text); }
  void VisitTexts(const char*, std::vector<std::string>& texts) override { data::WriteTexts(out_, texts); }
  void VisitRecords(const char*, const data::RecordSeq& seq, data::Refill) override {
    const size_t n = seq.size(seq.vec);
    out_.WriteInt32(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) WriteAtVersion(seq.at(seq.vec, i), out_, version_);
  }
  void VisitRecord(const char*, data::DataRecord& record) override { WriteAtVersion(record, out_, version_); }

 private:
  data::Writer& out_;
  uint32_t version_;
};

inline void WriteAtVersion(data::DataRecord& record, data::Writer& out, uint32_t version) {
  record.Register(version);
  out.WriteInt32(static_cast<int32_t>(record.Members().size()));
  for (const data::FieldRef& f : record.Fields()) {
    const size_t bytes = static_cast<size_t>(f.width) * f.count;
    if (f.ptr) out.WriteBytes(f.ptr, bytes);
    else out.WriteZeros(bytes);
  }
  out.WriteInt32(static_cast<int32_t>(record.Strings().size()));
  for (const data::StringRef& s : record.Strings()) data::WriteString(out, *s.text);
  record.Register(data::nDataVersion);
  VersionedWriteVisitor visitor(out, version);
  record.Content(visitor, version);
}

// The record's bytes (no header) as a file of `version` stores them.
inline std::string BytesAt(data::DataRecord& record, uint32_t version) {
  data::Writer out;
  WriteAtVersion(record, out, version);
  return out.Take();
}

// Reads `bytes` laid out by `version` into `record` with `context`; returns
// the reader's status.
inline data::LoadStatus ReadAt(data::DataRecord& record, const std::string& bytes, uint32_t version,
                               const data::ReadContext* context = nullptr) {
  data::Reader in(bytes, version, context);
  record.Read(in);
  return in.status();
}

inline std::string Le32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

}  // namespace flow::testing
