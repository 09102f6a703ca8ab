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
//   ApplyInheritance(block, kBlockGroups, context.palettes);
//
// Which lists the links name comes with the read (defs/read_context.h): the
// common palette for the whole run once it is loaded, the stage palette
// while a stage is read. A palette being read binds itself, so a link into
// it sees the entries read so far and default values for the later ones.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "defs/read_context.h"

namespace defs {

// Whether `index` names an entry of a palette of `size` entries. A negative
// index never does.
inline bool IndexInPalette(int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

// Copies one property group's fields from the parent into the record.
template <class T>
using GroupCopy = void (*)(T& record, const T& parent);

// Copies into `record` every group whose flag is set from the entry its link
// names in `palettes`. Index 0 is never a parent; a link past the end of its
// palette is dropped (paletteKind := 0) and nothing is copied. Flags beyond
// the table are ignored. The parent may be the record itself (a palette entry
// naming its own index): copying a group onto itself changes nothing. A link
// into an unknown common palette is kept and copies nothing.
template <class T, size_t N>
void ApplyInheritance(T& record, const std::array<GroupCopy<T>, N>& groups, const PaletteBindings& palettes) {
  if (record.paletteIndex == 0 || record.paletteKind == kNoParent) return;
  if (record.paletteKind != kCommonPalette && record.paletteKind != kStagePalette) return;
  if (record.paletteKind == kCommonPalette && palettes.commonUnknown) return;
  const std::vector<T>* list = palettes.Of<T>().Of(record.paletteKind);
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

// Drops a link of kind 1 or 2 into the palettes of T whose index is not an
// entry of its palette (both fields become 0). Also serves links of other
// fields (a block's held item names an item palette). A link into an unknown
// common palette is kept as written.
template <class T>
void CheckLink(int8_t& kind, int16_t& index, const PaletteBindings& palettes) {
  if (kind != kCommonPalette && kind != kStagePalette) return;
  if (kind == kCommonPalette && palettes.commonUnknown) return;
  if (IndexInPalette(index, palettes.Of<T>().SizeOf(kind))) return;
  kind = kNoParent;
  index = 0;
}

template <class T>
void CheckPaletteLink(T& record, const PaletteBindings& palettes) {
  CheckLink<T>(record.paletteKind, record.paletteIndex, palettes);
}

// Entry 0 of every palette is the fixed empty entry of its type, whatever a
// file stores there.
template <class T>
void ResetFixedEntry(std::vector<T>& palette) {
  if (!palette.empty()) palette[0] = T();
}

// Every palette holds at least two entries (padded with default entries),
// each normalised; the palette's own binding must be in `context`.
template <class T>
void NormalizePalette(std::vector<T>& palette, const ReadContext& context) {
  if (palette.size() < 2) palette.resize(2);
  for (T& entry : palette) entry.Normalize(context);
}

}  // namespace defs
