// Stage files "data\stg4\NAME.stg4_NNN". Their palette entries and placements
// may take values from the common palette: it is taken from the folders a
// build names (`--game DIR`, the output's game folder), else from the game
// folder the stage lies in (the binary palette, or its JSON source beside a
// JSON stage), so that links into it are kept and resolved as the player
// does. Without one, a dump or a check drops links into it as the player
// would, and a build keeps them as written; both say so.
#include <cctype>
#include <optional>

#include "defs/common_palette.h"
#include "defs/stage_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "q4data/commands.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
namespace fs = std::filesystem;

// The folders that may hold the game's common palette, in the order looked in.
std::vector<fs::path> PaletteFolders() {
  std::vector<fs::path> folders = ExtraGameFolders();
  const fs::path& current = CurrentFilePath();
  if (!current.empty()) {
    const fs::path stageFolder = fs::absolute(current).parent_path();
    folders.push_back(stageFolder.parent_path());  // a stage in "data\stg4"
    folders.push_back(stageFolder);
  }
  return folders;
}

std::optional<defs::CommonPalette> CommonPaletteIn(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = platform::FoldAsciiCase(entry.path().filename().string());
    if (name != "commonpalette.cplt4" && name != "commonpalette.cplt4.json") continue;
    std::optional<std::string> bytes = platform::ReadWholeFile(entry.path());
    if (!bytes) continue;
    if (name.ends_with(".json")) {
      Json document;
      std::string built, error;
      if (!ParseDocument(*bytes, document, error) || !BuildBytes(document, built, error)) continue;
      bytes = std::move(built);
    }
    defs::CommonPalette palette;
    if (defs::LoadCommonPaletteFromBytes(palette, *bytes).ok()) return palette;
  }
  return std::nullopt;
}

// The game's common palette, bound in a read context (or none found).
class CommonPaletteOfGame {
 public:
  CommonPaletteOfGame() {
    for (const fs::path& folder : PaletteFolders()) {
      palette_ = CommonPaletteIn(folder);
      if (palette_) break;
    }
    if (palette_) context_.palettes.BindAll(defs::kCommonPalette, palette_->blocks, palette_->charas, palette_->items);
  }
  CommonPaletteOfGame(const CommonPaletteOfGame&) = delete;
  CommonPaletteOfGame& operator=(const CommonPaletteOfGame&) = delete;
  bool found() const { return palette_.has_value(); }
  defs::ReadContext& context() { return context_; }

 private:
  std::optional<defs::CommonPalette> palette_;
  defs::ReadContext context_;
};

class StageFileType : public FileType {
 public:
  using FileType::FileType;

  // "NAME.stg4_" and three digits.
  bool Matches(std::string_view fileName) const override {
    const std::string lower = platform::FoldAsciiCase(fileName);
    const size_t at = lower.rfind(".stg4_");
    if (at == std::string::npos || at == 0 || lower.size() != at + 9) return false;
    for (size_t i = at + 6; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return false;
    }
    return true;
  }

  data::LoadResult Load(std::string_view bytes, Json* dataJson, const data::ReadContext* given) const override {
    CommonPaletteOfGame common;
    if (!common.found()) AddCheckNote("no common palette in the game folder: links into it are dropped");
    std::vector<std::string> notes;
    defs::ReadContext context(flow::FlowContextOf(given));
    context.palettes = common.context().palettes;
    context.notes = &notes;
    defs::StageData stage;
    const data::LoadResult result = defs::ReadStageBytes(stage, bytes, &context);
    for (std::string& note : notes) AddCheckNote(std::move(note));
    if (result.ok() && dataJson) *dataJson = RecordToJson(stage);
    return result;
  }

  bool Build(const Json& dataJson, std::string& bytes, std::string& error) const override {
    CommonPaletteOfGame common;
    if (!common.found()) {
      common.context().palettes.commonUnknown = true;
      AddCheckNote("no common palette found (name the game with --game DIR): links into it are kept as written");
    }
    defs::StageData stage;
    if (!RecordFromJson(dataJson, stage, error)) return false;
    bytes = data::SaveDataToBytes(stage, &common.context());
    return true;
  }
};

const RegisterFileType<StageFileType> kStage("Stage", {});

}  // namespace
}  // namespace q4data
