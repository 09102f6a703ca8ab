#include "data/record.h"

#include <algorithm>
#include <typeinfo>

#include "data/record_io.h"

namespace data {

void DataRecord::RegisterMembers(uint32_t) {}
void DataRecord::Content(ContentVisitor&, uint32_t) {}
void DataRecord::Migrate(uint32_t) {}

void DataRecord::Register(uint32_t version) {
  members_.clear();
  fields_.clear();
  strings_.clear();
  RegisterMembers(version);
}

void DataRecord::AddRaw(const char* name, void* ptr, int32_t count, int width, NumberKind kind) {
  const uint32_t first = static_cast<uint32_t>(fields_.size());
  fields_.push_back({name, ptr, count, static_cast<uint8_t>(width), kind});
  members_.push_back({first, 1, count, static_cast<uint8_t>(width)});
}

void DataRecord::AddDropped(int width, int32_t count) {
  AddRaw("", nullptr, count, width, NumberKind::Signed);
}

void DataRecord::ReadGeneric(Reader& in) {
  Register(in.version());
  int32_t n = 0;
  if (in.ReadInt32(n, "member count")) {
    if (n < 0) {
      in.FailAt(LoadStatus::NegativeCount, "member count", in.offset() - 4);
    } else if (static_cast<size_t>(n) > members_.size()) {
      in.FailAt(LoadStatus::SurplusMembers, "member count", in.offset() - 4);
    }
  }
  for (int32_t i = 0; in.ok() && i < n; ++i) {
    const MemberEntry& entry = members_[i];
    for (uint32_t f = entry.firstField; in.ok() && f < entry.firstField + entry.fieldCount; ++f) {
      const FieldRef& field = fields_[f];
      const size_t bytes = static_cast<size_t>(field.width) * field.count;
      if (field.ptr) in.ReadBytes(field.ptr, bytes, field.name);
      else in.Skip(bytes, "dropped member");
    }
  }
  int32_t m = 0;
  if (in.ok() && in.ReadInt32(m, "string count")) {
    if (m < 0) {
      in.FailAt(LoadStatus::NegativeCount, "string count", in.offset() - 4);
    } else if (static_cast<size_t>(m) > strings_.size()) {
      in.FailAt(LoadStatus::SurplusStrings, "string count", in.offset() - 4);
    }
  }
  for (int32_t j = 0; in.ok() && j < m; ++j) ReadString(in, *strings_[j].text);
  for (const StringRef& s : strings_) RemoveCarriageReturns(*s.text);
  if (in.version() != nDataVersion) Register(nDataVersion);
}

void DataRecord::WriteGeneric(Writer& out) {
  Register(nDataVersion);
  out.WriteInt32(static_cast<int32_t>(members_.size()));
  for (const FieldRef& field : fields_) {
    const size_t bytes = static_cast<size_t>(field.width) * field.count;
    if (field.ptr) out.WriteBytes(field.ptr, bytes);
    else out.WriteZeros(bytes);
  }
  out.WriteInt32(static_cast<int32_t>(strings_.size()));
  for (const StringRef& s : strings_) WriteString(out, *s.text);
}

void DataRecord::Read(Reader& in) {
  ReadGeneric(in);
  if (in.ok()) {
    StreamReadVisitor visitor(in);
    Content(visitor, in.version());
  }
  if (in.ok() || in.short_file()) Migrate(in.version());
}

void DataRecord::Write(Writer& out) {
  WriteGeneric(out);
  StreamWriteVisitor visitor(out);
  Content(visitor, nDataVersion);
}

void DataRecord::ClearAll() {
  Register(nDataVersion);
  for (const FieldRef& field : fields_) {
    if (field.ptr) std::memset(field.ptr, 0, static_cast<size_t>(field.width) * field.count);
  }
  for (const StringRef& s : strings_) s.text->clear();
}

bool DataRecord::CopyAll(DataRecord& other) {
  if (&other == this) return true;
  if (typeid(other) != typeid(*this)) return false;
  Register(nDataVersion);
  other.Register(nDataVersion);
  for (size_t i = 0; i < fields_.size() && i < other.fields_.size(); ++i) {
    const FieldRef& to = fields_[i];
    const FieldRef& from = other.fields_[i];
    if (to.ptr && from.ptr) std::memmove(to.ptr, from.ptr, static_cast<size_t>(to.width) * to.count);
  }
  for (size_t j = 0; j < strings_.size() && j < other.strings_.size(); ++j) {
    *strings_[j].text = *other.strings_[j].text;
  }
  return true;
}

void RemoveCarriageReturns(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

}  // namespace data
