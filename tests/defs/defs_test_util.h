#pragma once
// Helpers for the definition tests: filling every stored number of a record
// with one byte, comparing registered fields, stored bytes at other versions.

#include <cstdint>
#include <cstring>
#include <string>

#include "data/record.h"
#include "data/record_io.h"

namespace defs::testing {

// Sets every byte of every registered number to `fill`.
inline void FillMembers(data::DataRecord& record, uint8_t fill) {
  record.Register(data::nDataVersion);
  for (const data::FieldRef& f : record.Fields()) {
    if (f.ptr) std::memset(f.ptr, fill, static_cast<size_t>(f.width) * f.count);
  }
}

// The bytes of the registered number called `name` (empty when none).
inline std::string MemberBytes(data::DataRecord& record, const std::string& name) {
  record.Register(data::nDataVersion);
  for (const data::FieldRef& f : record.Fields()) {
    if (f.ptr && name == f.name) return std::string(static_cast<const char*>(f.ptr), size_t(f.width) * f.count);
  }
  return {};
}

// A record saved at the current version with its header replaced by
// `version` (the generic part of these records is the same in every version).
inline std::string BytesAtVersion(data::DataRecord& record, uint32_t version) {
  std::string bytes = data::SaveDataToBytes(record);
  std::memcpy(bytes.data(), &version, 4);
  return bytes;
}

// A record's file as stored, without the normalisation a write applies (the
// values a damaged or foreign file may hold). Records inside it still check
// their links against `context`.
inline std::string RawBytes(data::DataRecord& record, const data::ReadContext* context = nullptr) {
  data::Writer out = data::OpenWriteData();
  out.set_context(context);
  record.WriteGeneric(out);
  data::StreamWriteVisitor visitor(out);
  record.Content(visitor, data::nDataVersion);
  return out.Take();
}

}  // namespace defs::testing
