#pragma once
// Helpers for the system settings tests: a record's bytes as a file of an
// older data version would store them, and a game folder in a temporary
// directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/record_io.h"
#include "platform/files.h"

namespace data::testing {

// Writes `record` laid out by `version`: the members and strings a file of
// that version stores, then the content of that version, nested records
// laid out by the same version.
inline void WriteAtVersion(DataRecord& record, Writer& out, uint32_t version);

class VersionedWriteVisitor : public ContentVisitor {
 public:
  VersionedWriteVisitor(Writer& out, uint32_t version) : out_(out), version_(version) {}

 protected:
  void VisitNumber(const char*, void* ptr, int32_t count, int width, NumberKind) override {
    out_.WriteBytes(ptr, static_cast<size_t>(count) * width);
  }
  void VisitNumbers(const char*, const NumberSeq& seq) override { WriteNumberSeq(out_, seq); }
  void VisitText(const char*, std::string& text) override { WriteString(out_, text); }
  void VisitTexts(const char*, std::vector<std::string>& texts) override { WriteTexts(out_, texts); }
  void VisitRecords(const char*, const RecordSeq& seq, Refill) override {
    out_.WriteInt32(static_cast<int32_t>(seq.size(seq.vec)));
    for (size_t i = 0; i < seq.size(seq.vec); ++i) WriteAtVersion(seq.at(seq.vec, i), out_, version_);
  }
  void VisitRecord(const char*, DataRecord& record) override { WriteAtVersion(record, out_, version_); }

 private:
  Writer& out_;
  uint32_t version_;
};

inline void WriteAtVersion(DataRecord& record, Writer& out, uint32_t version) {
  record.Register(version);
  out.WriteInt32(static_cast<int32_t>(record.Members().size()));
  for (const FieldRef& field : record.Fields()) {
    const size_t bytes = static_cast<size_t>(field.width) * field.count;
    if (field.ptr) out.WriteBytes(field.ptr, bytes);
    else out.WriteZeros(bytes);
  }
  out.WriteInt32(static_cast<int32_t>(record.Strings().size()));
  for (const StringRef& s : record.Strings()) WriteString(out, *s.text);
  record.Register(nDataVersion);
  VersionedWriteVisitor visitor(out, version);
  record.Content(visitor, version);
}

// A data file of `version` holding `record`.
inline std::string BytesAtVersion(DataRecord& record, uint32_t version) {
  Writer out;
  out.WriteValue(version);
  WriteAtVersion(record, out, version);
  return out.Take();
}

// A fresh game folder under the temporary directory, made the game root for
// the test's lifetime.
class TempGameFolder {
 public:
  explicit TempGameFolder(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    platform::SetGameRoot(root_);
  }
  ~TempGameFolder() {
    platform::SetGameRoot(".");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

  void WriteFile(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    ASSERT_TRUE(platform::WriteFileAtomic(root_ / relative, bytes));
  }

 private:
  std::filesystem::path root_;
};

}  // namespace data::testing
