/*
 * Turns data files into records and back. A load runs OpenReadData first, which gives the Reader
 * the version, and then the record's Read; the stream visitors pass each piece of content to the
 * matching text, number or sequence function here, and nested records re-enter their own Read the
 * same way. Failures stay in the Reader, are tested before each further element, and end up in a
 * LoadResult through ResultOf. Saving mirrors this with a Writer that starts with the header and
 * hands its finished bytes to the file at the end.
 */
#include "data/record_io.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace data {
namespace {

// Every record writes at least its member count and its string count.
constexpr size_t kMinRecordBytes = 8;
// An empty text is stored as its int32 length alone, so 4 bytes is the least a text can take.
constexpr size_t kMinTextBytes = 4;

// The gap from 0xA0 to 0xDF matters: half-width katakana lie there and take one byte each.
bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The length of `text` cut to at most kMaxStringBytes without splitting a
// double-byte character.
size_t StoredLength(std::string_view text) {
  if (text.size() <= kMaxStringBytes) return text.size();
  // The walk starts at the front because a trail byte can have the value of a lead byte, so the
  // bytes near the limit alone do not show where a character begins. With 5118 single-byte
  // characters before a double-byte one, i + step is 5120 and the cut falls at 5118.
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > kMaxStringBytes) break;
    i += step;
  }
  return i;
}

}  // namespace

LoadResult ResultOf(const Reader& in) {
  LoadResult result;
  result.status = in.status();
  result.fileVersion = in.version();
  // After a successful load this is the position reading reached, not a failure offset.
  result.offset = in.ok() ? in.offset() : in.failure_offset();
  result.what = in.failure_what();
  return result;
}

std::string LoadFailureMessage(std::string_view pathCp932, LoadStatus status) {
  std::string text(pathCp932);
  if (status == LoadStatus::Newer) {
    // The path is already Shift-JIS, so the literal is converted before joining; the result must
    // hold one encoding.
    text += platform::Sjis(" の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。");
  } else {
    text += platform::Sjis(" の読み込みに失敗しました！");
  }
  return text;
}

std::string DescribeLoadResult(const LoadResult& result) {
  if (result.ok()) return "ok";
  if (result.status == LoadStatus::Unreadable) return "cannot be read";
  if (result.status == LoadStatus::Newer) {
    return platform::FormatMessage("data version %u is newer than %u", result.fileVersion, nDataVersion);
  }
  // `what` may be null or empty, and a null must not reach %s.
  return platform::FormatMessage("%s at offset %zu (%s)", LoadStatusName(result.status), result.offset,
                                 result.what && *result.what ? result.what : "data");
}

LoadStatus OpenReadData(Reader& in) {
  uint32_t version = 0;
  if (!in.ReadValue(version, "version header")) {
    // Without a complete header nFileVersion keeps the value of the previous load; only the flag
    // is reset.
    bNewerFile = false;
    return in.status();
  }
  nFileVersion = version;
  // Set before the version test, so that ResultOf can still report the version of a file refused
  // as too new.
  in.set_version(version);
  if (version > nDataVersion) {
    bNewerFile = true;
    in.Fail(LoadStatus::Newer, "version header");
    return LoadStatus::Newer;
  }
  bNewerFile = false;
  return LoadStatus::Ok;
}

Writer OpenWriteData() {
  Writer out;
  out.WriteValue(nDataVersion);
  return out;
}

LoadResult LoadDataFromBytes(DataRecord& record, std::string_view bytes, const ReadContext* context) {
  Reader in(bytes, 0, context);
  // When the header fails, the record is not touched and the result carries the header's failure.
  if (OpenReadData(in) == LoadStatus::Ok) ReadWithinMemory(in, [&] { record.Read(in); });
  return ResultOf(in);
}

LoadResult LoadData(DataRecord& record, const std::filesystem::path& path, const ReadContext* context) {
  std::optional<std::string> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    LoadResult result;
    result.status = LoadStatus::Unreadable;
    return result;
  }
  return LoadDataFromBytes(record, *bytes, context);
}

std::string SaveDataToBytes(DataRecord& record, const ReadContext* context) {
  Writer out = OpenWriteData();
  // Must come before Write, since records consult the context while they are being written.
  out.set_context(context);
  record.Write(out);
  return out.Take();
}

bool SaveData(DataRecord& record, const std::filesystem::path& path, const ReadContext* context) {
  return platform::WriteFileAtomic(path, SaveDataToBytes(record, context));
}

void ReadString(Reader& in, std::string& text) {
  int32_t length = 0;
  if (!in.ReadInt32(length, "string length")) return;
  if (length < 1) {
    // The length has already been consumed; stepping back 4 bytes reports where the length itself
    // stands.
    in.FailAt(LoadStatus::BadStringLength, "string length", in.offset() - 4);
    return;
  }
  // No NUL follows a length of 1, so nothing more may be read here, or every later field would be
  // read one byte off. "A" is stored as length 2, 'A', NUL; an empty text as length 1 alone.
  if (length == 1) {
    text.clear();
    return;
  }
  // Tested before the buffer is allocated, so a wrong length costs no memory and `text` keeps its
  // old value.
  if (static_cast<size_t>(length) > in.remaining()) {
    in.FailAt(LoadStatus::Truncated, "string", in.offset() - 4);
    return;
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  in.ReadBytes(bytes.data(), bytes.size(), "string");
  // Drops the counted NUL and whatever follows an earlier one. If the stored bytes hold no NUL,
  // the string's own terminator ends the scan.
  bytes.resize(std::strlen(bytes.c_str()));
  text = std::move(bytes);
}

void WriteString(Writer& out, const std::string& text) {
  // Going through c_str() ends the text at its first NUL, matching what ReadString keeps.
  const size_t length = StoredLength(std::string_view(text.c_str()));
  out.WriteInt32(static_cast<int32_t>(length + 1));
  // The length 1 just written is the whole stored form of an empty text.
  if (length == 0) return;
  out.WriteBytes(text.data(), length);
  out.WriteZeros(1);
}

void ReadRecordSeqWith(Reader& in, const RecordSeq& seq, Refill refill,
                       const std::function<void(DataRecord&, int32_t)>& readOne) {
  int32_t count = 0;
  if (!in.ReadCount(count, kMinRecordBytes, "record count")) return;
  // The count only bounds the elements by the bytes left, and nested
  // sequences each claim nearly the same bytes: allocate for what is read.
  const size_t kept = refill == Refill::EmptyFirst ? 0 : std::min(seq.size(seq.vec), static_cast<size_t>(count));
  // With Refill::Resize, 5 existing elements and a count of 3 leave 3 to be read over; a count of
  // 8 keeps the 5 and the loop appends the rest one by one.
  seq.resize(seq.vec, kept, refill);
  for (int32_t i = 0; in.ok() && i < count; ++i) {
    const size_t n = static_cast<size_t>(i) + 1;
    // Growing passes Refill::Resize whatever the caller chose, because emptying here would lose
    // the elements already read. The element is fetched again on each pass, as growth can move the
    // whole vector.
    if (seq.size(seq.vec) < n) seq.resize(seq.vec, n, Refill::Resize);
    readOne(seq.at(seq.vec, i), i);
  }
}

void ReadRecordSeq(Reader& in, const RecordSeq& seq, Refill refill) {
  ReadRecordSeqWith(in, seq, refill, [&in](DataRecord& record, int32_t) { record.Read(in); });
}

void WriteRecordSeq(Writer& out, const RecordSeq& seq) {
  const size_t count = seq.size(seq.vec);
  out.WriteInt32(static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) seq.at(seq.vec, i).Write(out);
}

void ReadNumberSeq(Reader& in, const NumberSeq& seq) {
  int32_t count = 0;
  if (!in.ReadCount(count, seq.width, "number count")) return;
  // Unlike records, numbers are sized in one step: each takes seq.width bytes in the file as in
  // memory, so with 100 bytes left and a width of 2 at most 50 can be claimed.
  seq.resize(seq.vec, static_cast<size_t>(count));
  in.ReadBytes(seq.data(seq.vec), static_cast<size_t>(count) * seq.width, "numbers");
}

void WriteNumberSeq(Writer& out, const NumberSeq& seq) {
  const size_t count = seq.size(seq.vec);
  out.WriteInt32(static_cast<int32_t>(count));
  out.WriteBytes(seq.data(seq.vec), count * seq.width);
}

void ReadTexts(Reader& in, std::vector<std::string>& texts) {
  int32_t count = 0;
  if (!in.ReadCount(count, kMinTextBytes, "text count")) return;
  // Strings already present are read over in place; missing ones are appended only when their turn
  // comes, so a short file leaves no unread extras.
  texts.resize(std::min(texts.size(), static_cast<size_t>(count)));
  for (int32_t i = 0; in.ok() && i < count; ++i) {
    if (texts.size() <= static_cast<size_t>(i)) texts.emplace_back();
    ReadString(in, texts[i]);
  }
}

void WriteTexts(Writer& out, const std::vector<std::string>& texts) {
  out.WriteInt32(static_cast<int32_t>(texts.size()));
  for (const std::string& text : texts) WriteString(out, text);
}

void StreamReadVisitor::VisitNumber(const char* name, void* ptr, int32_t count, int width, NumberKind) {
  // The member's name serves as the label for a failed read; texts and sequences use the fixed
  // labels of their functions instead.
  in_.ReadBytes(ptr, static_cast<size_t>(count) * width, name);
}
void StreamReadVisitor::VisitNumbers(const char*, const NumberSeq& seq) { ReadNumberSeq(in_, seq); }
void StreamReadVisitor::VisitText(const char*, std::string& text) { ReadString(in_, text); }
void StreamReadVisitor::VisitTexts(const char*, std::vector<std::string>& texts) { ReadTexts(in_, texts); }
void StreamReadVisitor::VisitRecords(const char*, const RecordSeq& seq, Refill refill) {
  ReadRecordSeq(in_, seq, refill);
}
void StreamReadVisitor::VisitRecord(const char*, DataRecord& record) {
  // Read applies migrations even after a file ended early, so a record the reader never reached
  // must not be entered, or its untouched values would be migrated.
  if (in_.ok()) record.Read(in_);
}

void StreamWriteVisitor::VisitNumber(const char*, void* ptr, int32_t count, int width, NumberKind) {
  out_.WriteBytes(ptr, static_cast<size_t>(count) * width);
}
void StreamWriteVisitor::VisitNumbers(const char*, const NumberSeq& seq) { WriteNumberSeq(out_, seq); }
void StreamWriteVisitor::VisitText(const char*, std::string& text) { WriteString(out_, text); }
void StreamWriteVisitor::VisitTexts(const char*, std::vector<std::string>& texts) { WriteTexts(out_, texts); }
void StreamWriteVisitor::VisitRecords(const char*, const RecordSeq& seq, Refill) { WriteRecordSeq(out_, seq); }
void StreamWriteVisitor::VisitRecord(const char*, DataRecord& record) { record.Write(out_); }

}  // namespace data
