#pragma once
// The common palette "data\CommonPalette.cplt4": the block, character and
// item definitions shared by every stage of the project. It is loaded once at
// start-up, before any stage (a stage's placements and palette entries take
// values from it while they are read), and kept for the whole run; the player
// never writes it.
//
// Start-up (after the world map):
//
//   std::string errorCp932;
//   if (!defs::LoadGameCommonPalette(errorCp932)) {
//     platform::ReportError("%s", errorCp932.c_str());  // "… のロードに失敗！"
//     ... fail the start-up
//   }

#include <string>
#include <string_view>
#include <vector>

#include "data/record_io.h"
#include "defs/block_data.h"
#include "defs/chara_data.h"
#include "defs/item_data.h"

namespace defs {

// The file: the version header, a generic part that stores nothing (two
// zero counts), then the blocks, characters and items, each an int32 count
// and that many records. Every list holds at least two entries; entry 0 is
// the fixed empty entry of its type; no entry takes values from a parent.
class CommonPalette : public data::DataRecord {
 public:
  std::vector<BlockData> blocks = std::vector<BlockData>(2);
  std::vector<CharaData> charas = std::vector<CharaData>(2);
  std::vector<ItemData> items = std::vector<ItemData>(2);

  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  // While the palette is read, written or normalised, its own lists are the
  // common palette that links name.
  void Read(data::Reader& in) override;
  void Write(data::Writer& out) override;
  void Normalize(const ReadContext& context);
  // `context` with this palette's lists bound as the common palette.
  ReadContext WithOwnLists(const ReadContext& context) const;
};

// The common palette of the running game.
CommonPalette& GameCommonPalette();

// The context the running game reads stages with: the installed flow
// context (flow/game_read_context.h) and GameCommonPalette as the common
// palette. Built by a loader when it starts, on the calling thread.
ReadContext GameReadContext();

// The start-up's message for a common palette that cannot be loaded:
// the path, then " のロードに失敗！" (Shift-JIS).
std::string CommonPaletteFailureMessage();

// Reads a common palette file's bytes into `palette` with `context` (null:
// no project); on failure `palette` is unchanged. A file that ends early or
// is damaged fails.
data::LoadResult LoadCommonPaletteFromBytes(CommonPalette& palette, std::string_view bytes,
                                            const data::ReadContext* context = nullptr);

// Start-up: loads "data\CommonPalette.cplt4" of the game folder into
// GameCommonPalette. The game's flow read context (flow/game_read_context.h)
// must be installed first: the items' sounds and the commands and flows of the
// entries are repaired against the databases it names. On failure the
// palette is unchanged, a line describing the fault goes to the report log
// and `errorCp932` holds the message the start-up shows before it stops.
// Nothing is shown here.
bool LoadGameCommonPalette(std::string& errorCp932);

// Writes a common palette file (normalised first), whole or not at all.
bool SaveCommonPalette(CommonPalette& palette, const std::filesystem::path& path);

}  // namespace defs
