/*
 * Keeps the running game's one common palette, loads and saves it, and builds the context with
 * which other reads resolve links into it. While the palette is read, written or normalised it
 * binds its own lists as the common palette, so links between its entries are checked against the
 * palette itself. A load fills a temporary palette first and hands its lists over only on success.
 */
#include "defs/common_palette.h"

#include <algorithm>

#include "data/data_paths.h"
#include "flow/game_read_context.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace defs {
namespace {

const char* const kCommonPalettePath = data::kPathTable[data::kPathCommonPalette];

// Common palette entries never take values from a parent.
template <class T>
void ClearInheritFlags(std::vector<T>& palette) {
  for (T& entry : palette) std::fill(entry.inherit.begin(), entry.inherit.end(), 0);
}

}  // namespace

void CommonPalette::Content(data::ContentVisitor& v, uint32_t) {
  v.Records("blocks", blocks, data::Refill::EmptyFirst);
  v.Records("charas", charas, data::Refill::EmptyFirst);
  v.Records("items", items, data::Refill::EmptyFirst);
}

// The copy holds pointers to this palette's vectors, not to their elements: growing a list stays
// visible through it, but it must not outlive the palette.
ReadContext CommonPalette::WithOwnLists(const ReadContext& context) const {
  ReadContext own = context;
  own.palettes.BindAll(kCommonPalette, blocks, charas, items);
  return own;
}

void CommonPalette::Read(data::Reader& in) {
  const ReadContext context = WithOwnLists(ContextOf(in.context()));
  data::ScopedStreamContext<data::Reader> own(in, &context);
  DataRecord::Read(in);
  // A file that ends early still gets the repairs below; any other read error leaves the entries
  // as they were read.
  if (!in.ok() && !in.short_file()) return;
  ResetFixedEntry(blocks);
  ResetFixedEntry(charas);
  ResetFixedEntry(items);
  ClearInheritFlags(blocks);
  ClearInheritFlags(charas);
  ClearInheritFlags(items);
  Normalize(context);
}

void CommonPalette::Write(data::Writer& out) {
  const ReadContext context = WithOwnLists(ContextOf(out.context()));
  // Entries normalise themselves again as they are written, with the writer's context, so it must
  // name this palette's lists or their links would be checked against other ones.
  data::ScopedStreamContext<data::Writer> own(out, &context);
  Normalize(context);
  DataRecord::Write(out);
}

void CommonPalette::Normalize(const ReadContext& outer) {
  // Padding first, so that links are checked against the final sizes.
  if (blocks.size() < 2) blocks.resize(2);
  if (charas.size() < 2) charas.resize(2);
  if (items.size() < 2) items.resize(2);
  const ReadContext context = WithOwnLists(outer);
  // With one stored item the list is already padded to two here, so a common link to item 1 is
  // kept, while one to item 2 is reset to kind 0, index 0.
  NormalizePalette(blocks, context);
  NormalizePalette(charas, context);
  NormalizePalette(items, context);
}

CommonPalette& GameCommonPalette() {
  static CommonPalette palette;
  return palette;
}

ReadContext GameReadContext() {
  ReadContext context(flow::GameFlowReadContext());
  const CommonPalette& common = GameCommonPalette();
  context.palettes.BindAll(kCommonPalette, common.blocks, common.charas, common.items);
  return context;
}

std::string CommonPaletteFailureMessage() {
  return std::string(kCommonPalettePath) + platform::Sjis(" のロードに失敗！");
}

data::LoadResult LoadCommonPaletteFromBytes(CommonPalette& palette, std::string_view bytes,
                                            const data::ReadContext* context) {
  CommonPalette loaded;
  const data::LoadResult result = data::LoadDataFromBytes(loaded, bytes, context);
  if (result.ok()) {
    // Moving list by list keeps the palette's vectors at their addresses, so contexts already
    // bound to them see the new entries; references to single entries do not survive.
    palette.blocks = std::move(loaded.blocks);
    palette.charas = std::move(loaded.charas);
    palette.items = std::move(loaded.items);
  }
  return result;
}

bool LoadGameCommonPalette(std::string& errorCp932) {
  data::LoadResult result;
  const std::optional<std::filesystem::path> path = platform::GamePath(kCommonPalettePath);
  std::optional<std::string> bytes;
  if (path) bytes = platform::ReadWholeFile(*path);
  if (bytes) {
    const flow::FlowReadContext context = flow::GameFlowReadContext();
    result = LoadCommonPaletteFromBytes(GameCommonPalette(), *bytes, &context);
  } else {
    // A path that cannot be resolved and a file that cannot be read end in the same status.
    result.status = data::LoadStatus::Unreadable;
  }
  if (result.ok()) return true;
  platform::Report("%s: %s", kCommonPalettePath, data::DescribeLoadResult(result).c_str());
  errorCp932 = CommonPaletteFailureMessage();
  return false;
}

bool SaveCommonPalette(CommonPalette& palette, const std::filesystem::path& path) {
  return data::SaveData(palette, path);
}

}  // namespace defs
