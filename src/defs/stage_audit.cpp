/*
 * Reads a stage's content and notes the palette links that a record's own read discards. For
 * palette and placement lists the visitor reads a record's plain fields ahead on a copy of the
 * reader, keeps the stored links, lets the record read itself and compares the two. A separate
 * pass over a loaded stage notes held items that point at no placed item.
 */
#include "defs/stage_audit.h"

#include <cstring>

#include "data/record_io.h"

namespace defs {
namespace {

struct LinkField {
  const char* kindName;
  const char* indexName;
};
constexpr LinkField kLinks[] = {{"paletteKind", "paletteIndex"}, {"itemTable", "itemIndex"}};

// The stored value of the registered number `name` (0 when there is none).
int64_t FieldValue(data::DataRecord& record, const char* name) {
  record.Register(data::nDataVersion);
  for (const data::FieldRef& f : record.Fields()) {
    if (!f.ptr || std::strcmp(f.name, name) != 0) continue;
    // Values are widened with their sign, so a byte 0xFF gives -1; a field of another width, such
    // as a double, ends in the 0 below.
    if (f.width == 1) return *static_cast<const int8_t*>(f.ptr);
    if (f.width == 2) return *static_cast<const int16_t*>(f.ptr);
    if (f.width == 4) return *static_cast<const int32_t*>(f.ptr);
  }
  return 0;
}

const char* PaletteName(int64_t kind) { return kind == 1 ? "common" : "stage"; }

class NotingReadVisitor : public data::StreamReadVisitor {
 public:
  NotingReadVisitor(data::Reader& in, const ReadContext& context)
      : StreamReadVisitor(in), in_(in), context_(context) {}

 protected:
  void VisitRecords(const char* name, const data::RecordSeq& seq, data::Refill refill) override {
    const bool placed = std::strcmp(name, "blocks") == 0 || std::strcmp(name, "charas") == 0 ||
                        std::strcmp(name, "items") == 0;
    const bool linked = placed || std::strstr(name, "Palette") != nullptr;
    if (!linked) {
      StreamReadVisitor::VisitRecords(name, seq, refill);
      return;
    }
    data::ReadRecordSeqWith(in_, seq, refill, [&](data::DataRecord& record, int32_t i) {
      // The links as stored: the generic part read ahead on a copy.
      data::Reader peek = in_;
      // A placed record starts with an int32 tag that Placed::Read consumes; without the skip the
      // fields would be taken four bytes early.
      if (placed) peek.Skip(4);
      record.ReadGeneric(peek);
      int64_t stored[2][2];
      for (int l = 0; l < 2; ++l) {
        stored[l][0] = FieldValue(record, kLinks[l].kindName);
        stored[l][1] = FieldValue(record, kLinks[l].indexName);
      }
      record.Read(in_);
      if (!in_.ok()) return;
      for (int l = 0; l < 2; ++l) {
        const int64_t kind = stored[l][0];
        // Kind 0, which is also FieldValue's answer for a record without this link, leaves nothing
        // to compare.
        if (kind != 1 && kind != 2) continue;
        // Only the kind is compared: stored kind 2 with index 40 that comes back as kind 0 is
        // noted as entry 40 of the stage palette.
        if (FieldValue(record, kLinks[l].kindName) == kind) continue;
        context_.Note("%s[%d]: %s %lld names entry %lld of the %s palette, which has no such entry: link dropped",
                      name, i, kLinks[l].kindName, static_cast<long long>(kind),
                      static_cast<long long>(stored[l][1]), PaletteName(kind));
      }
    });
  }

 private:
  data::Reader& in_;
  const ReadContext& context_;
};

}  // namespace

void ReadStageContentNoting(StageData& stage, data::Reader& in, const ReadContext& context) {
  NotingReadVisitor visitor(in, context);
  stage.Content(visitor, in.version());
}

void NoteHeldItems(const StageData& stage, const ReadContext& context) {
  for (size_t i = 0; i < stage.charas.size(); ++i) {
    const int32_t held = stage.charas[i].heldItem;
    // With 3 items, -1 to 2 pass and 3 is noted. The cast keeps the comparison signed; against a
    // size_t, -1 would turn into a huge number.
    if (held >= -1 && held < static_cast<int64_t>(stage.items.size())) continue;
    context.Note("charas[%zu]: heldItem %d names no placed item (%zu placed): kept as stored", i, held,
                 stage.items.size());
  }
}

}  // namespace defs
