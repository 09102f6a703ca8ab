/*
 * Reads, completes and writes the blocks of a stage or palette. Read fills the record, copies the
 * flagged groups from its palette parent and then normalises the result; Write normalises first
 * and then stores. The flags in `inherit` and the entries of kBlockGroups share one numbering, so
 * the two must change together.
 */
#include "defs/block_data.h"

#include "data/record_io.h"
#include "defs/item_data.h"
#include "defs/shot_sheet.h"

namespace defs {

// The position of an entry is its flag number: a set inherit[9] takes itemTable and itemIndex from
// the parent `p`. Members that only make sense together, such as a palette and an index into it,
// share an entry so that they cannot come from different blocks.
const std::array<GroupCopy<BlockData>, kBlockGroupCount> kBlockGroups = {
    [](BlockData& r, const BlockData& p) { r.memo = p.memo; },
    [](BlockData& r, const BlockData& p) {
      r.appearConditions = p.appearConditions;
      r.appearMode = p.appearMode;
      r.appearLatch = p.appearLatch;
    },
    [](BlockData& r, const BlockData& p) {
      r.graphicSource = p.graphicSource;
      r.graphic = p.graphic;
      r.graphicSub = p.graphicSub;
    },
    [](BlockData& r, const BlockData& p) { r.drawLayer = p.drawLayer; },
    [](BlockData& r, const BlockData& p) { r.hidden = p.hidden; },
    [](BlockData& r, const BlockData& p) {
      r.overlayOn = p.overlayOn;
      r.overlayGraphic = p.overlayGraphic;
    },
    [](BlockData& r, const BlockData& p) { r.kind = p.kind; },
    [](BlockData& r, const BlockData& p) { r.exemptFaction = p.exemptFaction; },
    [](BlockData& r, const BlockData& p) {
      r.floorEffect = p.floorEffect;
      r.floorValue = p.floorValue;
    },
    [](BlockData& r, const BlockData& p) {
      r.itemTable = p.itemTable;
      r.itemIndex = p.itemIndex;
    },
    [](BlockData& r, const BlockData& p) { r.blockFlag = p.blockFlag; },
};

void BlockData::RegisterMembers(uint32_t) {
  AddMember("paletteKind", paletteKind);
  AddMember("paletteIndex", paletteIndex);
  AddMember("appearMode", appearMode);
  AddMember("appearLatch", appearLatch);
  AddMember("graphic", graphic);
  AddMember("graphicSource", graphicSource);
  AddMember("graphicSub", graphicSub);
  AddMember("drawLayer", drawLayer);
  AddMember("hidden", hidden);
  AddMember("overlayOn", overlayOn);
  AddMember("overlayGraphic", overlayGraphic);
  AddMember("kind", kind);
  AddMember("exemptFaction", exemptFaction);
  AddMember("floorEffect", floorEffect);
  AddMember("floorValue", floorValue);
  AddMember("itemTable", itemTable);
  AddMember("itemIndex", itemIndex);
  AddMember("blockFlag", blockFlag);
  AddString("memo", memo);
}

void BlockData::Content(data::ContentVisitor& v, uint32_t) {
  v.Number("column", column);
  v.Number("row", row);
  v.Numbers("inherit", inherit);
  v.Records("appearConditions", appearConditions, data::Refill::EmptyFirst);
}

void BlockData::Migrate(uint32_t fileVersion) { ShiftOldShotGraphic(fileVersion, graphicSource, graphic); }

void BlockData::Read(data::Reader& in) {
  DataRecord::Read(in);
  // A file that ends early still gets its inheritance and normalising; after another failure the
  // record stays as it was read.
  if (!in.ok() && !in.short_file()) return;
  const ReadContext context = ContextOf(in.context());
  ApplyInheritance(*this, kBlockGroups, context.palettes);
  // Comes after inheritance because the parent can supply graphic 0: a block with its own kind 1
  // must then become kind 0.
  Normalize(context);
}

void BlockData::Write(data::Writer& out) {
  // Changes this block itself, not a copy, before it is stored.
  Normalize(ContextOf(out.context()));
  DataRecord::Write(out);
}

void BlockData::Normalize(const ReadContext& context) {
  CheckPaletteLink(*this, context.palettes);
  CheckLink<ItemData>(itemTable, itemIndex, context.palettes);
  if (graphic == 0) {
    kind = 0;
    blockFlag = 0;
  }
}

}  // namespace defs
