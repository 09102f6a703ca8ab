// Stage files "data\stg4\NAME.stg4_NNN". Their palette entries and placements
// may take values from the common palette: it is taken from the game folder
// the stage lies in (the binary palette, or its JSON source beside a JSON
// stage), so that links into it are kept and resolved as the player does.
// Without one, links into the common palette are dropped and noted.
#include <cctype>
#include <optional>

#include "defs/common_palette.h"
#include "defs/stage_audit.h"
#include "defs/stage_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "q4data/commands.h"
#include "q4data/file_types.h"

namespace q4data {
namespace {
namespace fs = std::filesystem;

// The common palette of the game folder holding the current file's folder.
std::optional<defs::CommonPalette> FindCommonPalette() {
  const fs::path& current = CurrentFilePath();
  if (current.empty()) return std::nullopt;
  const fs::path gameData = fs::absolute(current).parent_path().parent_path();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(gameData, ec)) {
    const std::string name = platform::FoldAsciiCase(entry.path().filename().string());
    if (name != "commonpalette.cplt4" && name != "commonpalette.cplt4.json") continue;
    std::optional<std::string> bytes = platform::ReadWholeFile(entry.path());
    if (!bytes) continue;
    if (name.ends_with(".json")) {
      Json document = Json::parse(*bytes, nullptr, false);
      std::string built, error;
      if (document.is_discarded() || !BuildBytes(document, built, error)) continue;
      bytes = std::move(built);
    }
    defs::CommonPalette palette;
    if (defs::LoadCommonPaletteFromBytes(palette, *bytes).ok()) return palette;
  }
  return std::nullopt;
}

// Binds the game's common palette (or none) while it lives.
class CommonPaletteOfGame {
 public:
  CommonPaletteOfGame()
      : palette_(FindCommonPalette()),
        blocks_(defs::kCommonPalette, palette_ ? &palette_->blocks : nullptr),
        charas_(defs::kCommonPalette, palette_ ? &palette_->charas : nullptr),
        items_(defs::kCommonPalette, palette_ ? &palette_->items : nullptr) {}
  bool found() const { return palette_.has_value(); }

 private:
  std::optional<defs::CommonPalette> palette_;
  defs::ScopedPalette<defs::BlockData> blocks_;
  defs::ScopedPalette<defs::CharaData> charas_;
  defs::ScopedPalette<defs::ItemData> items_;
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

  data::LoadResult Load(std::string_view bytes, Json* dataJson) const override {
    CommonPaletteOfGame common;
    if (!common.found()) AddCheckNote("no common palette in the game folder: links into it are dropped");
    std::vector<std::string> notes;
    defs::StageData stage;
    data::LoadResult result;
    {
      defs::ScopedStageAudit audit(notes);
      result = defs::ReadStageBytes(stage, bytes);
    }
    for (std::string& note : notes) AddCheckNote(std::move(note));
    if (result.ok() && dataJson) *dataJson = RecordToJson(stage);
    return result;
  }

  bool Build(const Json& dataJson, std::string& bytes, std::string& error) const override {
    CommonPaletteOfGame common;
    defs::StageData stage;
    if (!RecordFromJson(dataJson, stage, error)) return false;
    bytes = data::SaveDataToBytes(stage);
    return true;
  }
};

const RegisterFileType<StageFileType> kStage("Stage", {});

}  // namespace
}  // namespace q4data
