/*
 * Reads, writes, clears and copies records through lists of member addresses, which a subclass
 * supplies in RegisterMembers for a given version. Reading registers for the file's version, fills
 * numbers and strings, then goes on to nested content, migration and repair; writing registers for
 * nDataVersion. Both borrow pooled tables, while clearing and copying use tables the record keeps
 * for itself.
 */
#include "data/record.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "data/record_io.h"

namespace data {

void DataRecord::RegisterMembers(uint32_t) {}
void DataRecord::Content(ContentVisitor&, uint32_t) {}
void DataRecord::Migrate(uint32_t) {}
void DataRecord::Repair(const ReadContext*) {}

namespace {

// Tables for Read and Write, one per nesting depth and thread, reused.
class PooledTables {
 public:
  // The pool grows only when a depth is first reached. The tables sit behind unique_ptr, so growth
  // does not move those in use further out.
  PooledTables() {
    if (depth_ == pool_.size()) pool_.push_back(std::make_unique<MemberTables>());
    tables_ = pool_[depth_++].get();
  }
  ~PooledTables() { --depth_; }
  PooledTables(const PooledTables&) = delete;
  PooledTables& operator=(const PooledTables&) = delete;
  MemberTables& operator*() { return *tables_; }

 private:
  static thread_local std::vector<std::unique_ptr<MemberTables>> pool_;
  static thread_local size_t depth_;
  MemberTables* tables_;
};
thread_local std::vector<std::unique_ptr<MemberTables>> PooledTables::pool_;
thread_local size_t PooledTables::depth_ = 0;

}  // namespace

// AddRaw appends to target_, so it is set just for the call and then put back. Clearing first
// drops the addresses of whichever record used the tables before.
void DataRecord::RegisterInto(MemberTables& tables, uint32_t version) {
  tables.Clear();
  MemberTables* const saved = target_;
  target_ = &tables;
  RegisterMembers(version);
  target_ = saved;
}

void DataRecord::Register(uint32_t version) {
  if (!own_) own_ = std::make_unique<MemberTables>();
  RegisterInto(*own_, version);
}

const MemberTables& DataRecord::OwnTables() const {
  // The tables are a cache of RegisterMembers, which only takes addresses.
  if (!own_) const_cast<DataRecord*>(this)->Register(nDataVersion);
  return *own_;
}

// The field index is taken before the push, so the member points at its own field. The width is
// bytes per element: five int32 values give count 5, width 4 and 20 bytes in the file.
void DataRecord::AddRaw(const char* name, void* ptr, int32_t count, int width, NumberKind kind) {
  const uint32_t first = static_cast<uint32_t>(target_->fields.size());
  target_->fields.push_back({name, ptr, count, static_cast<uint8_t>(width), kind});
  target_->members.push_back({first, 1, count, static_cast<uint8_t>(width)});
}

// A null pointer marks space that exists only in the file: reading skips it and writing fills it
// with zeros.
void DataRecord::AddDropped(int width, int32_t count) {
  AddRaw("", nullptr, count, width, NumberKind::Signed);
}

void DataRecord::ReadGeneric(Reader& in) {
  PooledTables pooled;
  MemberTables& t = *pooled;
  RegisterInto(t, in.version());
  int32_t n = 0;
  // Fewer members than registered are accepted: with 6 registered and 4 stored, the last two keep
  // their present values. More are refused, since no field describes the extra bytes.
  if (in.ReadInt32(n, "member count")) {
    if (n < 0) {
      in.FailAt(LoadStatus::NegativeCount, "member count", in.offset() - 4);
    } else if (static_cast<size_t>(n) > t.members.size()) {
      in.FailAt(LoadStatus::SurplusMembers, "member count", in.offset() - 4);
    }
  }
  for (int32_t i = 0; in.ok() && i < n; ++i) {
    const MemberEntry& entry = t.members[i];
    for (uint32_t f = entry.firstField; in.ok() && f < entry.firstField + entry.fieldCount; ++f) {
      const FieldRef& field = t.fields[f];
      const size_t bytes = static_cast<size_t>(field.width) * field.count;
      if (field.ptr) in.ReadBytes(field.ptr, bytes, field.name);
      else in.Skip(bytes, "dropped member");
    }
  }
  int32_t m = 0;
  if (in.ok() && in.ReadInt32(m, "string count")) {
    if (m < 0) {
      in.FailAt(LoadStatus::NegativeCount, "string count", in.offset() - 4);
    } else if (static_cast<size_t>(m) > t.strings.size()) {
      in.FailAt(LoadStatus::SurplusStrings, "string count", in.offset() - 4);
    }
  }
  for (int32_t j = 0; in.ok() && j < m; ++j) ReadString(in, *t.strings[j].text);
  // Runs over every registered string even after a failure, so those read before the data ended
  // are treated too.
  for (const StringRef& s : t.strings) RemoveCarriageReturns(*s.text);
}

void DataRecord::WriteGeneric(Writer& out) {
  PooledTables pooled;
  MemberTables& t = *pooled;
  RegisterInto(t, nDataVersion);
  out.WriteInt32(static_cast<int32_t>(t.members.size()));
  for (const FieldRef& field : t.fields) {
    const size_t bytes = static_cast<size_t>(field.width) * field.count;
    if (field.ptr) out.WriteBytes(field.ptr, bytes);
    else out.WriteZeros(bytes);
  }
  out.WriteInt32(static_cast<int32_t>(t.strings.size()));
  for (const StringRef& s : t.strings) WriteString(out, *s.text);
}

// Nested content is read only when the members and strings came through. A short file is still
// migrated and repaired, so that the part that was read is usable; other failures skip both.
// Migrate goes first, so Repair sees the migrated values.
void DataRecord::Read(Reader& in) {
  ReadGeneric(in);
  if (in.ok()) {
    StreamReadVisitor visitor(in);
    Content(visitor, in.version());
  }
  if (in.ok() || in.short_file()) {
    Migrate(in.version());
    Repair(in.context());
  }
}

void DataRecord::Write(Writer& out) {
  WriteGeneric(out);
  StreamWriteVisitor visitor(out);
  Content(visitor, nDataVersion);
}

// Numbers become 0, not their declared defaults. Nested records handed to Content are not
// registered here and stay as they are.
void DataRecord::ClearAll() {
  Register(nDataVersion);
  for (const FieldRef& field : own_->fields) {
    if (field.ptr) std::memset(field.ptr, 0, static_cast<size_t>(field.width) * field.count);
  }
  for (const StringRef& s : own_->strings) s.text->clear();
}

// Fields are paired by position, so both sides must have the same exact type and are registered at
// the same version. Nested records are not copied here; a subclass that has them must see to that
// itself.
bool DataRecord::CopyAll(DataRecord& other) {
  if (&other == this) return true;
  if (typeid(other) != typeid(*this)) return false;
  Register(nDataVersion);
  other.Register(nDataVersion);
  for (size_t i = 0; i < own_->fields.size() && i < other.own_->fields.size(); ++i) {
    const FieldRef& to = own_->fields[i];
    const FieldRef& from = other.own_->fields[i];
    if (to.ptr && from.ptr) std::memmove(to.ptr, from.ptr, static_cast<size_t>(to.width) * to.count);
  }
  for (size_t j = 0; j < own_->strings.size() && j < other.own_->strings.size(); ++j) {
    *own_->strings[j].text = *other.own_->strings[j].text;
  }
  return true;
}

// A CR LF pair in stored text ends up as LF alone.
void RemoveCarriageReturns(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

}  // namespace data
