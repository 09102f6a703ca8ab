/*
 * Reads, upgrades, completes and writes character definitions, and works out where the copies of a
 * character stand. Read fills the record, takes the flagged property groups from the palette
 * parent and then normalises the result, so inherited values are checked like the character's own.
 * Migrate keeps the `inherit` flags of older files in step with the numbering of kCharaGroups.
 * Normalize needs the project lists of the context to check numbers; its other corrections work
 * without them.
 */
#include "defs/chara_data.h"

#include <algorithm>

#include "data/record_io.h"
#include "defs/shot_sheet.h"
#include "flow/read_context.h"

namespace defs {

// The position of an entry is its flag number, and files store the flags by position. A group put
// in the middle moves every later flag, so it also needs an InsertInheritedGroup step in Migrate
// for files written before it.
const std::array<GroupCopy<CharaData>, kCharaGroupCount> kCharaGroups = {
    [](CharaData& r, const CharaData& p) { r.memo = p.memo; },
    [](CharaData& r, const CharaData& p) {
      r.control = p.control;
      r.playerSlot = p.playerSlot;
    },
    [](CharaData& r, const CharaData& p) { r.faction = p.faction; },
    [](CharaData& r, const CharaData& p) { r.charaId = p.charaId; },
    [](CharaData& r, const CharaData& p) {
      r.appearConditions = p.appearConditions;
      r.appearMode = p.appearMode;
      r.appearLatch = p.appearLatch;
    },
    [](CharaData& r, const CharaData& p) { r.startFacing = p.startFacing; },
    [](CharaData& r, const CharaData& p) { r.copies = p.copies; },
    [](CharaData& r, const CharaData& p) {
      // The step and the mirror switch go with the offset because CopyOffsets combines all three
      // for each axis.
      r.offsetX = p.offsetX;
      r.offsetXStep = p.offsetXStep;
      r.mirrorOffsetX = p.mirrorOffsetX;
    },
    [](CharaData& r, const CharaData& p) {
      r.offsetY = p.offsetY;
      r.offsetYStep = p.offsetYStep;
      r.mirrorOffsetY = p.mirrorOffsetY;
    },
    [](CharaData& r, const CharaData& p) {
      r.graphicSource = p.graphicSource;
      r.graphic = p.graphic;
      r.graphicSub = p.graphicSub;
    },
    [](CharaData& r, const CharaData& p) { r.animeSet = p.animeSet; },
    [](CharaData& r, const CharaData& p) { r.z = p.z; },
    [](CharaData& r, const CharaData& p) { r.transparent = p.transparent; },
    [](CharaData& r, const CharaData& p) {
      r.charaEffect = p.charaEffect;
      r.charaEffectMode = p.charaEffectMode;
      r.charaEffectRepeat = p.charaEffectRepeat;
    },
    [](CharaData& r, const CharaData& p) {
      r.deathCharaEffect = p.deathCharaEffect;
      r.deathCharaEffectMode = p.deathCharaEffectMode;
    },
    [](CharaData& r, const CharaData& p) {
      r.showMark = p.showMark;
      r.mark = p.mark;
    },
    [](CharaData& r, const CharaData& p) { r.facingFixed = p.facingFixed; },
    [](CharaData& r, const CharaData& p) { r.movementType = p.movementType; },
    [](CharaData& r, const CharaData& p) {
      r.invincibility = p.invincibility;
      r.invincibleColour = p.invincibleColour;
    },
    [](CharaData& r, const CharaData& p) { r.blockChara = p.blockChara; },
    [](CharaData& r, const CharaData& p) { r.scale = p.scale; },
    [](CharaData& r, const CharaData& p) { r.syncAutoScroll = p.syncAutoScroll; },
    [](CharaData& r, const CharaData& p) {
      r.sightShape = p.sightShape;
      r.sight = p.sight;
    },
    [](CharaData& r, const CharaData& p) { r.maxHp = p.maxHp; },
    [](CharaData& r, const CharaData& p) { r.maxSp = p.maxSp; },
    [](CharaData& r, const CharaData& p) { r.collisionKind = p.collisionKind; },
    [](CharaData& r, const CharaData& p) { r.tacklePower = p.tacklePower; },
    [](CharaData& r, const CharaData& p) { r.tackleImpact = p.tackleImpact; },
    [](CharaData& r, const CharaData& p) { r.effect = p.effect; },
    [](CharaData& r, const CharaData& p) { r.defence = p.defence; },
    [](CharaData& r, const CharaData& p) { r.impactResist = p.impactResist; },
    [](CharaData& r, const CharaData& p) { r.stopEase = p.stopEase; },
    [](CharaData& r, const CharaData& p) {
      r.activationRange = p.activationRange;
      r.keepActive = p.keepActive;
    },
    [](CharaData& r, const CharaData& p) {
      r.activationGroup = p.activationGroup;
      r.activationGroupOn = p.activationGroupOn;
    },
    [](CharaData& r, const CharaData& p) { r.score = p.score; },
    [](CharaData& r, const CharaData& p) { r.reservedFlag = p.reservedFlag; },
    [](CharaData& r, const CharaData& p) { r.flows = p.flows; },
};

// Members that came later are registered only from their version on. Each such bound has its
// counterpart in Migrate, which sets the value for files below it: collisionKind is registered
// from 201 and set to 0 there for versions up to 200. Change both together.
void CharaData::RegisterMembers(uint32_t version) {
  AddMember("paletteKind", paletteKind);
  AddMember("paletteIndex", paletteIndex);
  AddMember("appearMode", appearMode);
  AddMember("appearLatch", appearLatch);
  AddMember("startFacing", startFacing);
  AddMember("copies", copies);
  AddMember("offsetX", offsetX);
  AddMember("offsetXStep", offsetXStep);
  AddMember("offsetY", offsetY);
  AddMember("offsetYStep", offsetYStep);
  AddMember("mirrorOffsetX", mirrorOffsetX);
  AddMember("mirrorOffsetY", mirrorOffsetY);
  AddMember("graphic", graphic);
  AddMember("graphicSource", graphicSource);
  AddMember("graphicSub", graphicSub);
  AddMember("animeSet", animeSet);
  AddMember("z", z);
  AddMember("transparent", transparent);
  AddMember("charaEffect", charaEffect);
  if (version >= 196) AddMember("charaEffectMode", charaEffectMode);
  AddMember("charaEffectRepeat", charaEffectRepeat);
  AddMember("deathCharaEffect", deathCharaEffect);
  if (version >= 196) AddMember("deathCharaEffectMode", deathCharaEffectMode);
  AddMember("showMark", showMark);
  AddMember("mark", mark);
  AddMember("control", control);
  AddMember("playerSlot", playerSlot);
  AddMember("faction", faction);
  AddMember("charaId", charaId);
  AddMember("movementType", movementType);
  AddMember("facingFixed", facingFixed);
  AddMember("invincibility", invincibility);
  if (version >= 285) AddMember("invincibleColour", invincibleColour);
  AddMember("blockChara", blockChara);
  AddMember("scale", scale);
  if (version >= 210) AddMember("syncAutoScroll", syncAutoScroll);
  AddMember("sightShape", sightShape);
  AddMember("sight", sight);
  AddMember("maxHp", maxHp);
  AddMember("maxSp", maxSp);
  AddMember("stopEase", stopEase);
  if (version >= 201) AddMember("collisionKind", collisionKind);
  AddMember("tacklePower", tacklePower);
  AddMember("tackleImpact", tackleImpact);
  AddMember("effect", effect);
  if (version >= 168) AddMember("defence", defence);
  AddMember("impactResist", impactResist);
  AddMember("score", score);
  AddMember("reservedFlag", reservedFlag);
  AddMember("activationGroupOn", activationGroupOn);
  AddMember("activationGroup", activationGroup);
  AddMember("activationRange", activationRange);
  AddMember("keepActive", keepActive);
  AddString("memo", memo);
}

void CharaData::Content(data::ContentVisitor& v, uint32_t) {
  v.Number("column", column);
  v.Number("row", row);
  v.Number("heldItem", heldItem);
  v.Numbers("inherit", inherit);
  v.Records("appearConditions", appearConditions, data::Refill::EmptyFirst);
  v.Records("flows", flows, data::Refill::EmptyFirst);
}

namespace {

// A property group added in front of `at`: the flags from `at` move up by
// one, the last is dropped, and the new group is taken from the parent.
void InsertInheritedGroup(std::vector<int8_t>& inherit, size_t at) {
  // Padding comes first, so `at` is within the list even if the file held few flags. For a list of
  // 34 flags three zeros are added, and the entry dropped at the end is one of those zeros, not a
  // stored flag.
  inherit.resize(kCharaGroupCount, 0);
  inherit.insert(inherit.begin() + static_cast<std::ptrdiff_t>(at), 1);
  inherit.pop_back();
}

bool OutsideList(int64_t index, int32_t size) { return index < 0 || index >= size; }

}  // namespace

// The steps run from the oldest version to the newest, and each position is the one valid at that
// step, not today's. For a version 167 file defence goes in at 27, moves to 28 when collisionKind
// is inserted at 24, and to 29 when syncAutoScroll is inserted at 21, which is its place in
// kCharaGroups. Reordering the steps would attach flags to the wrong groups.
void CharaData::Migrate(uint32_t v) {
  if (v <= 167) {
    defence = 0;
    InsertInheritedGroup(inherit, 27);
  }
  if (v < 196) {
    charaEffectMode = 0;
    deathCharaEffectMode = 0;
  }
  if (v <= 200) {
    collisionKind = 0;
    InsertInheritedGroup(inherit, 24);
  }
  // Makes room for a new value 2: an older 2 becomes 3, while 0 and 1 keep their number. Files up
  // to version 200 have just been given 0 and are not affected.
  if (v < 206 && collisionKind > 1) ++collisionKind;
  if (v < 210) {
    syncAutoScroll = 0;
    InsertInheritedGroup(inherit, 21);
  }
  ShiftOldShotGraphic(v, graphicSource, graphic);
  if (v < 285) invincibleColour = 1;
}

// Whether test-only flows go depends on the context of the read, not on the file, so the same data
// can be loaded with or without them.
void CharaData::Repair(const data::ReadContext* context) {
  if (flow::FlowContextOf(context).dropTestOnly) flow::DropTestOnlyFlows(flows);
}

void CharaData::Read(data::Reader& in) {
  DataRecord::Read(in);
  // A file that ends early is still completed from its parent and normalised; other failures stop
  // here.
  if (!in.ok() && !in.short_file()) return;
  const ReadContext context = ContextOf(in.context());
  ApplyInheritance(*this, kCharaGroups, context.palettes);
  // Must follow inheritance: the parent can bring in a scale of 0, numbers past the end of a list
  // or empty flows.
  Normalize(context);
}

void CharaData::Write(data::Writer& out) {
  // Works on this record, not a copy. Empty flows are erased from memory too, so positions or
  // pointers into `flows` must not be kept across a write.
  Normalize(ContextOf(out.context()));
  DataRecord::Write(out);
}

// All six members must be blank. A flow with a trigger but no commands, for instance, is not empty
// and is kept.
bool IsEmptyFlow(const flow::cFlow& f) {
  return f.flowId == 0 && f.group == 0 && f.trigger == 0 && f.conds.empty() && f.keys.empty() && f.cmds.empty();
}

void CharaData::Normalize(const ReadContext& context) {
  CheckPaletteLink(*this, context.palettes);
  // Without project lists the numbers cannot be judged and stay as they are, rather than being
  // reset.
  if (const flow::ProjectLists* lists = context.lists) {
    // The picture number is compared with charaBitmaps only for source 4, and falls back to 1,
    // where the other numbers fall back to 0.
    if (graphicSource == 4 && OutsideList(graphic, lists->charaBitmaps)) graphic = 1;
    if (OutsideList(animeSet, lists->animeSets)) animeSet = 0;
    if (OutsideList(charaEffect, lists->charaEffects)) charaEffect = 0;
    if (OutsideList(deathCharaEffect, lists->charaEffects)) deathCharaEffect = 0;
    if (OutsideList(effect, lists->effects)) effect = 0;
  }
  if (scale <= 0) scale = 1;
  // With copies at 0, CopyOffsets yields a single position for such a character.
  if (control == 0) {
    blockChara = 0;
    copies = 0;
  }
  // The remaining flows keep their order, and only they are passed on to NormaliseFlow.
  flows.erase(std::remove_if(flows.begin(), flows.end(), IsEmptyFlow), flows.end());
  for (flow::cFlow& f : flows) flow::NormaliseFlow(f, context);
}

// `copies` counts the extra ones, so the list has copies + 1 entries and the first is the plain
// offset. With offsetX 10, offsetXStep 16 and copies 2, dx is 10, 26 and 42; a negative count
// gives an empty list.
std::vector<CopyOffset> CopyOffsets(const CharaData& def, int8_t facing) {
  std::vector<CopyOffset> offsets;
  for (int32_t i = 0; i <= def.copies; ++i) {
    int32_t dx = def.offsetX + i * def.offsetXStep;
    int32_t dy = def.offsetY + i * def.offsetYStep;
    // Mirroring follows the sum, so start and step turn over together: 10, 26, 42 become -10, -26,
    // -42. The same facing value also decides the vertical flip.
    if (facing == 1 && def.mirrorOffsetX) dx = -dx;
    if (facing == 1 && def.mirrorOffsetY) dy = -dy;
    offsets.push_back({dx, dy});
  }
  return offsets;
}

}  // namespace defs
