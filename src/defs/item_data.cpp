/*
 * Defines how an item is stored, takes values from its palette parent and is repaired. Reading
 * loads the fields, copies the flagged groups from the parent and then normalises; writing
 * normalises the item in place and then stores it. The group table serves the copying step, and
 * its positions must match the flags in the item's inherit list.
 */
#include "defs/item_data.h"

#include "data/record_io.h"
#include "defs/shot_sheet.h"
#include "flow/read_context.h"

namespace defs {

// The position in this table is the flag number: inherit[3] copies offsetY and inherit[12] the
// commands. Reordering entries would make stored flags select other groups. The column, row and
// link belong to no group, so they stay the item's own.
const std::array<GroupCopy<ItemData>, kItemGroupCount> kItemGroups = {
    [](ItemData& r, const ItemData& p) { r.memo = p.memo; },
    [](ItemData& r, const ItemData& p) {
      r.appearConditions = p.appearConditions;
      r.appearMode = p.appearMode;
      r.appearLatch = p.appearLatch;
    },
    [](ItemData& r, const ItemData& p) { r.offsetX = p.offsetX; },
    [](ItemData& r, const ItemData& p) { r.offsetY = p.offsetY; },
    [](ItemData& r, const ItemData& p) {
      // The picture number only has meaning within its source, so these fields are taken together.
      r.graphicSource = p.graphicSource;
      r.graphic = p.graphic;
      r.graphicSub = p.graphicSub;
    },
    [](ItemData& r, const ItemData& p) { r.z = p.z; },
    [](ItemData& r, const ItemData& p) { r.hidden = p.hidden; },
    [](ItemData& r, const ItemData& p) {
      r.showMark = p.showMark;
      r.mark = p.mark;
    },
    [](ItemData& r, const ItemData& p) { r.scale = p.scale; },
    [](ItemData& r, const ItemData& p) { r.pickRule = p.pickRule; },
    [](ItemData& r, const ItemData& p) { r.showOnTake = p.showOnTake; },
    [](ItemData& r, const ItemData& p) { r.takeSound = p.takeSound; },
    [](ItemData& r, const ItemData& p) { r.commands = p.commands; },
};

void ItemData::RegisterMembers(uint32_t) {
  AddMember("paletteKind", paletteKind);
  AddMember("paletteIndex", paletteIndex);
  AddMember("appearMode", appearMode);
  AddMember("appearLatch", appearLatch);
  AddMember("offsetX", offsetX);
  AddMember("offsetY", offsetY);
  AddMember("graphic", graphic);
  AddMember("graphicSource", graphicSource);
  AddMember("graphicSub", graphicSub);
  AddMember("z", z);
  AddMember("hidden", hidden);
  AddMember("showMark", showMark);
  AddMember("mark", mark);
  AddMember("showOnTake", showOnTake);
  AddMember("pickRule", pickRule);
  AddMember("scale", scale);
  AddMember("takeSound", takeSound);
  AddString("memo", memo);
}

void ItemData::Content(data::ContentVisitor& v, uint32_t) {
  v.Number("column", column);
  v.Number("row", row);
  v.Numbers("inherit", inherit);
  v.Records("appearConditions", appearConditions, data::Refill::EmptyFirst);
  v.Records("commands", commands, data::Refill::EmptyFirst);
}

void ItemData::Migrate(uint32_t fileVersion) { ShiftOldShotGraphic(fileVersion, graphicSource, graphic); }

void ItemData::Read(data::Reader& in) {
  DataRecord::Read(in);
  if (!in.ok() && !in.short_file()) return;
  const ReadContext context = ContextOf(in.context());
  // Inheritance runs before normalising so that copied values are checked too: a sound taken from
  // the parent that lies outside the database is also reset.
  ApplyInheritance(*this, kItemGroups, context.palettes);
  Normalize(context);
}

void ItemData::Write(data::Writer& out) {
  Normalize(ContextOf(out.context()));
  DataRecord::Write(out);
}

void ItemData::Normalize(const ReadContext& context) {
  CheckPaletteLink(*this, context.palettes);
  if (scale <= 0) scale = 1;
  if (const flow::ProjectLists* lists = context.lists) {
    // Valid sounds run from 0 to the count minus one: with 20 sounds, 19 stays and 20 becomes 0.
    // Without project lists the number is kept unchecked.
    if (takeSound < 0 || takeSound >= lists->sounds) takeSound = 0;
  }
  for (flow::cFlowCmd& cmd : commands) flow::NormaliseCommand(cmd, context);
}

}  // namespace defs
