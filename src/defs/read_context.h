#pragma once
// What reading (and writing) definitions needs besides the bytes: the flow
// settings (flow/read_context.h), the palettes that palette links name, and
// where the repairs a read makes are noted (the data tool's check).
//
// Whoever starts a read builds one and gives it to the Reader; a palette or a
// stage being read binds its own lists in a copy for the records inside it,
// so a link into it sees the entries read so far. Nothing here is shared
// between reads: two reads on two threads each have their own.
//
//   defs::ReadContext context = defs::GameReadContext();  // the running game's
//   data::LoadDataFromBytes(stage, bytes, &context);

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "flow/read_context.h"

namespace defs {

class BlockData;
class CharaData;
class ItemData;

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

  // The list `kind` names (1 common, 2 stage), or null for any other kind or
  // an unbound palette.
  const std::vector<T>* Of(int kind) const {
    if (kind == kCommonPalette) return common;
    if (kind == kStagePalette) return stage;
    return nullptr;
  }
  // The number of entries of the list `kind` names (0 when none).
  size_t SizeOf(int kind) const {
    const std::vector<T>* list = Of(kind);
    return list ? list->size() : 0;
  }
};

// The palettes links name, one pair of lists per definition type.
class PaletteBindings {
 public:
  PaletteLists<BlockData> blocks;
  PaletteLists<CharaData> charas;
  PaletteLists<ItemData> items;
  // Set when the common palette is not known at all (the data tool building
  // a stage without its game): links into it are kept as written instead of
  // being checked against an empty palette.
  bool commonUnknown = false;

  template <class T>
  const PaletteLists<T>& Of() const {
    return const_cast<PaletteBindings*>(this)->Of<T>();
  }
  template <class T>
  PaletteLists<T>& Of() {
    if constexpr (std::is_same_v<T, BlockData>) return blocks;
    else if constexpr (std::is_same_v<T, CharaData>) return charas;
    else return items;
  }
  // Binds `list` as the palette of `kind` (1 or 2) for T.
  template <class T>
  void Bind(PaletteKind kind, const std::vector<T>* list) {
    (kind == kCommonPalette ? Of<T>().common : Of<T>().stage) = list;
    if (kind == kCommonPalette) commonUnknown = false;
  }
  // Binds a palette's three lists as the palette of `kind`.
  void BindAll(PaletteKind kind, const std::vector<BlockData>& blockList, const std::vector<CharaData>& charaList,
               const std::vector<ItemData>& itemList) {
    Bind(kind, &blockList);
    Bind(kind, &charaList);
    Bind(kind, &itemList);
  }
};

class ReadContext : public flow::FlowReadContext {
 public:
  ReadContext() = default;
  explicit ReadContext(const flow::FlowReadContext& flow) : flow::FlowReadContext(flow) {}

  PaletteBindings palettes;
  // When set, the repairs a read makes are noted here (English lines).
  std::vector<std::string>* notes = nullptr;

  // Adds a note when notes are collected; printf-style.
  void Note(const char* format, ...) const __attribute__((format(printf, 2, 3)));
};

// The read's context as definitions see it: a copy of `context` when it is a
// definitions' context, else its flow part with no palette bound.
ReadContext ContextOf(const data::ReadContext* context);

}  // namespace defs
