#include "defs/common_palette.h"

#include <algorithm>

#include "data/data_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"

namespace defs {
namespace {

const char* const kCommonPalettePath = data::kPathTable[data::kPathCommonPalette];

// Binds a palette's three lists as the common palette while it lives.
class BindAsCommon {
 public:
  explicit BindAsCommon(CommonPalette& palette)
      : blocks_(kCommonPalette, &palette.blocks),
        charas_(kCommonPalette, &palette.charas),
        items_(kCommonPalette, &palette.items) {}

 private:
  ScopedPalette<BlockData> blocks_;
  ScopedPalette<CharaData> charas_;
  ScopedPalette<ItemData> items_;
};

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

void CommonPalette::Read(data::Reader& in) {
  BindAsCommon bind(*this);
  DataRecord::Read(in);
  if (!in.ok() && !in.short_file()) return;
  ResetFixedEntry(blocks);
  ResetFixedEntry(charas);
  ResetFixedEntry(items);
  ClearInheritFlags(blocks);
  ClearInheritFlags(charas);
  ClearInheritFlags(items);
  Normalize();
}

void CommonPalette::Write(data::Writer& out) {
  Normalize();
  DataRecord::Write(out);
}

void CommonPalette::Normalize() {
  // Padding first, so that links are checked against the final sizes.
  if (blocks.size() < 2) blocks.resize(2);
  if (charas.size() < 2) charas.resize(2);
  if (items.size() < 2) items.resize(2);
  BindAsCommon bind(*this);
  NormalizePalette(blocks);
  NormalizePalette(charas);
  NormalizePalette(items);
}

CommonPalette& GameCommonPalette() {
  static CommonPalette palette;
  static BindAsCommon bind(palette);
  return palette;
}

std::string CommonPaletteFailureMessage() {
  return std::string(kCommonPalettePath) + platform::Sjis(" のロードに失敗！");
}

data::LoadResult LoadCommonPaletteFromBytes(CommonPalette& palette, std::string_view bytes) {
  CommonPalette loaded;
  const data::LoadResult result = data::LoadDataFromBytes(loaded, bytes);
  if (result.ok()) {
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
    result = LoadCommonPaletteFromBytes(GameCommonPalette(), *bytes);
  } else {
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
