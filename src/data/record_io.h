#pragma once
// Data files: the 4-byte version header, whole records, sequences of records
// and of numbers, and the texts in their stored form.
//
// Files are read whole into memory and parsed with a bounded Reader; they are
// written into memory and saved with platform::WriteFileAtomic, so a file is
// written whole or not at all.

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/byte_stream.h"
#include "data/record.h"

namespace data {

struct LoadResult {
  LoadStatus status = LoadStatus::Ok;
  uint32_t fileVersion = 0;  // the header's version (0 when there is none)
  size_t offset = 0;         // where reading failed
  const char* what = "";     // what was being read there

  bool ok() const { return status == LoadStatus::Ok; }
};

// The result of a reader after a load: its status, offset and what failed.
LoadResult ResultOf(const Reader& in);

// The loaders' message for a failed load of `pathCp932` (Shift-JIS): the
// newer-version text for LoadStatus::Newer, else the plain failure text.
std::string LoadFailureMessage(std::string_view pathCp932, LoadStatus status);
// An English description of the failure ("file ends early at offset 30
// (name)"), for logs and the data tool.
std::string DescribeLoadResult(const LoadResult& result);

// Reads the header of `in` (at offset 0) into in.version(). A version above
// nDataVersion (unsigned) fails with Newer without reading on. Fewer than four
// bytes fail with Truncated. The header is also reported in nFileVersion and
// bNewerFile (set for Newer, cleared otherwise).
LoadStatus OpenReadData(Reader& in);
// A writer holding the header nDataVersion.
Writer OpenWriteData();

// Loads one record stored after the header. Missing or unreadable files give
// Unreadable (bNewerFile unchanged); see OpenReadData and Reader for the rest.
// Bytes after the record are ignored. A Truncated load keeps what the stored
// files always gave on a short file (fields read so far, the rest unchanged,
// migrations applied); loaders that accept that may treat it as success.
// `context` is passed down to every record read (null: no project).
LoadResult LoadData(DataRecord& record, const std::filesystem::path& path, const ReadContext* context = nullptr);
LoadResult LoadDataFromBytes(DataRecord& record, std::string_view bytes, const ReadContext* context = nullptr);
// Saves one record after the header; false when the file cannot be written
// (the old file then stays). Records check their links against `context`.
bool SaveData(DataRecord& record, const std::filesystem::path& path, const ReadContext* context = nullptr);
std::string SaveDataToBytes(DataRecord& record, const ReadContext* context = nullptr);

// Texts in their stored form: int32 length counting the NUL (1 = empty), then
// the text and the NUL. Reading keeps the bytes up to the first NUL; a length
// below 1 fails with BadStringLength.
void ReadString(Reader& in, std::string& text);
void WriteString(Writer& out, const std::string& text);

// Runs `read`, which reads from `in`; running out of memory on the way (a
// file declaring more content than the process can hold) fails the reader
// with OutOfMemory instead of ending the program. Every load from bytes goes
// through here.
template <class Read>
void ReadWithinMemory(Reader& in, Read read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    in.Fail(LoadStatus::OutOfMemory, "memory");
  } catch (const std::length_error&) {
    in.Fail(LoadStatus::OutOfMemory, "memory");
  }
}

// Sequences: an int32 count, then that many records or numbers. A sequence
// grows as its elements are read, never ahead of the bytes: after a short
// file it holds the elements read (the last one partly); with
// Refill::Resize the elements it already had are read over in place.
void ReadRecordSeq(Reader& in, const RecordSeq& seq, Refill refill = Refill::Resize);
// The same with `readOne(record, index)` reading each element.
void ReadRecordSeqWith(Reader& in, const RecordSeq& seq, Refill refill,
                       const std::function<void(DataRecord&, int32_t)>& readOne);
void WriteRecordSeq(Writer& out, const RecordSeq& seq);
void ReadNumberSeq(Reader& in, const NumberSeq& seq);
void WriteNumberSeq(Writer& out, const NumberSeq& seq);
void ReadTexts(Reader& in, std::vector<std::string>& texts);
void WriteTexts(Writer& out, const std::vector<std::string>& texts);

template <class T>
void ReadRecordArray(std::vector<T>& records, Reader& in, Refill refill = Refill::Resize) {
  ReadRecordSeq(in, MakeRecordSeq(records), refill);
}
template <class T>
void WriteRecordArray(std::vector<T>& records, Writer& out) {
  WriteRecordSeq(out, MakeRecordSeq(records));
}
template <class T>
void ReadNumberArray(std::vector<T>& values, Reader& in) {
  ReadNumberSeq(in, MakeNumberSeq(values));
}
template <class T>
void WriteNumberArray(std::vector<T>& values, Writer& out) {
  WriteNumberSeq(out, MakeNumberSeq(values));
}

// The visitors that move a record's content through a Reader or a Writer.
class StreamReadVisitor : public ContentVisitor {
 public:
  explicit StreamReadVisitor(Reader& in) : in_(in) {}
  bool Reading() const override { return true; }

 protected:
  void VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind kind) override;
  void VisitNumbers(const char* name, const NumberSeq& seq) override;
  void VisitText(const char* name, std::string& text) override;
  void VisitTexts(const char* name, std::vector<std::string>& texts) override;
  void VisitRecords(const char* name, const RecordSeq& seq, Refill refill) override;
  void VisitRecord(const char* name, DataRecord& record) override;

 private:
  Reader& in_;
};

class StreamWriteVisitor : public ContentVisitor {
 public:
  explicit StreamWriteVisitor(Writer& out) : out_(out) {}

 protected:
  void VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind kind) override;
  void VisitNumbers(const char* name, const NumberSeq& seq) override;
  void VisitText(const char* name, std::string& text) override;
  void VisitTexts(const char* name, std::vector<std::string>& texts) override;
  void VisitRecords(const char* name, const RecordSeq& seq, Refill refill) override;
  void VisitRecord(const char* name, DataRecord& record) override;

 private:
  Writer& out_;
};

}  // namespace data
