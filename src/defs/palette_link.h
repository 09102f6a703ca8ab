#pragma once
// Palette links: a block, character or item definition may name an entry of
// the common palette or of the working stage's palette as its parent and take
// some of its property groups from it.
//
// Every record type with a link has the fields
//   int8_t paletteKind;            // PaletteKind
//   int16_t paletteIndex;          // the parent's index in that palette
//   std::vector<int8_t> inherit;   // flag i set: group i comes from the parent
// and a table of group copies indexed by group number:
//
//   const std::array<GroupCopy<BlockData>, 11> kBlockGroups = {
//       [](BlockData& r, const BlockData& p) { r.memo = p.memo; }, ...};
//   ApplyInheritance(block, kBlockGroups);
//
// Which lists the links name is bound per record type: the common palette for
// the whole run once it is loaded, the stage palette while a stage is read and
// played. A palette being read binds itself, so a link into it sees the
// entries read so far and default values for the later ones.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace defs {

enum PaletteKind : int8_t {
  kNoParent = 0,       // "継承しない"
  kCommonPalette = 1,  // "コモンパレット"
  kStagePalette = 2,   // "ステージパレット"
};

// The two palette lists that links of record type T name. Null = empty.
template <class T>
struct PaletteLists {
  const std::vector<T>* common = nullptr;
  const std::vector<T>* stage = nullptr;
};

// The process-wide binding for T. Data files are read one at a time (the
// frame thread, or the loader thread while the frame thread waits), so the
// binding needs no lock.
template <class T>
PaletteLists<T>& BoundPalettes() {
  static PaletteLists<T> lists;
  return lists;
}

// The list `kind` names (1 common, 2 stage), or null for any other kind or an
// unbound palette.
template <class T>
const std::vector<T>* PaletteList(int kind) {
  if (kind == kCommonPalette) return BoundPalettes<T>().common;
  if (kind == kStagePalette) return BoundPalettes<T>().stage;
  return nullptr;
}

// The number of entries of the list `kind` names (0 when none).
template <class T>
size_t PaletteSize(int kind) {
  const std::vector<T>* list = PaletteList<T>(kind);
  return list ? list->size() : 0;
}

// Whether `index` names an entry of a palette of `size` entries. A negative
// index never does.
inline bool IndexInPalette(int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

// Binds `list` as the palette of `kind` (1 or 2) for T while it lives, then
// restores the previous binding.
template <class T>
class ScopedPalette {
 public:
  ScopedPalette(int kind, const std::vector<T>* list) : kind_(kind) {
    PaletteLists<T>& lists = BoundPalettes<T>();
    const std::vector<T>*& slot = kind == kCommonPalette ? lists.common : lists.stage;
    previous_ = slot;
    slot = list;
  }
  ~ScopedPalette() {
    PaletteLists<T>& lists = BoundPalettes<T>();
    (kind_ == kCommonPalette ? lists.common : lists.stage) = previous_;
  }
  ScopedPalette(const ScopedPalette&) = delete;
  ScopedPalette& operator=(const ScopedPalette&) = delete;

 private:
  int kind_;
  const std::vector<T>* previous_ = nullptr;
};

// Copies one property group's fields from the parent into the record.
template <class T>
using GroupCopy = void (*)(T& record, const T& parent);

// Copies into `record` every group whose flag is set from the entry its link
// names. Index 0 is never a parent; a link past the end of its palette is
// dropped (paletteKind := 0) and nothing is copied. Flags beyond the table are
// ignored. The parent may be the record itself (a palette entry naming its own
// index): copying a group onto itself changes nothing.
template <class T, size_t N>
void ApplyInheritance(T& record, const std::array<GroupCopy<T>, N>& groups) {
  if (record.paletteIndex == 0 || record.paletteKind == kNoParent) return;
  if (record.paletteKind != kCommonPalette && record.paletteKind != kStagePalette) return;
  const std::vector<T>* list = PaletteList<T>(record.paletteKind);
  if (!IndexInPalette(record.paletteIndex, list ? list->size() : 0)) {
    record.paletteKind = kNoParent;
    return;
  }
  const T& parent = (*list)[static_cast<size_t>(record.paletteIndex)];
  const size_t n = record.inherit.size() < N ? record.inherit.size() : N;
  for (size_t i = 0; i < n; ++i) {
    if (record.inherit[i]) groups[i](record, parent);
  }
}

// Drops a link of kind 1 or 2 whose index is not an entry of its palette
// (both fields become 0). Also serves links of other fields (a block's held
// item): pass the palette sizes of the linked type.
inline void CheckLink(int8_t& kind, int16_t& index, size_t commonSize, size_t stageSize) {
  if (kind != kCommonPalette && kind != kStagePalette) return;
  if (IndexInPalette(index, kind == kCommonPalette ? commonSize : stageSize)) return;
  kind = kNoParent;
  index = 0;
}

template <class T>
void CheckPaletteLink(T& record) {
  CheckLink(record.paletteKind, record.paletteIndex, PaletteSize<T>(kCommonPalette), PaletteSize<T>(kStagePalette));
}

// Entry 0 of every palette is the fixed empty entry of its type, whatever a
// file stores there.
template <class T>
void ResetFixedEntry(std::vector<T>& palette) {
  if (!palette.empty()) palette[0] = T();
}

// Every palette holds at least two entries (padded with default entries),
// each normalised; the palette's own binding must be in place.
template <class T>
void NormalizePalette(std::vector<T>& palette) {
  if (palette.size() < 2) palette.resize(2);
  for (T& entry : palette) entry.Normalize();
}

}  // namespace defs
