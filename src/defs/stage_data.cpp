/*
 * Lays out the stage record for the file and brings a stage into a consistent state.
 * RegisterMembers gives the settings and Content everything after them, both in file order, so the
 * order of their calls is the file format. Migrate gives values to fields that an older file
 * lacks, and Normalize then limits, derives and checks links against the stage's palettes and the
 * outer context. Write normalises first, so saving can change the stage in memory.
 */
#include "defs/stage_data.h"

#include <algorithm>
#include <cstdint>

#include "defs/palette_link.h"
#include "flow/read_context.h"

namespace defs {
namespace {

// extent - margin, held at the int32 limit for a stored extent near INT32_MIN.
int32_t LessBy(int32_t extent, int32_t margin) {
  // The subtraction runs in 64 bits so that it cannot overflow before the limit applies. A lower
  // limit is enough because the margins passed are positive (1, 15 and 20).
  return static_cast<int32_t>(std::max<int64_t>(int64_t{extent} - margin, INT32_MIN));
}

}  // namespace

StageArea StageArea::AllSides(int32_t margin) {
  StageArea area;
  area.leftOn = area.rightOn = area.topOn = area.bottomOn = 1;
  area.left = area.right = area.top = area.bottom = margin;
  return area;
}

void StageArea::RegisterMembers(uint32_t version) {
  AddMember("leftOn", leftOn);
  // Below version 125 the file holds leftOn as its one switch; the other three are not registered,
  // so the generic read does not fill them.
  if (version >= 125) {
    AddMember("rightOn", rightOn);
    AddMember("topOn", topOn);
    AddMember("bottomOn", bottomOn);
  }
  AddMember("left", left);
  AddMember("right", right);
  AddMember("top", top);
  AddMember("bottom", bottom);
}

void BackgroundLayer::RegisterMembers(uint32_t version) {
  if (version >= 62) AddMember("visible", visible);
  AddMember("fillColour", fillColour);
  AddMember("colour", colour);
  AddMember("layer", layer);
  if (version >= 61) {
    AddMember("rateX", rateX);
    AddMember("rateY", rateY);
    AddMember("followX", followX);
    AddMember("followY", followY);
  }
  if (version >= 62) {
    AddMember("offsetX", offsetX);
    AddMember("offsetY", offsetY);
  } else {
    // Older layers hold two 4-byte values here that no member takes. They still have to be passed
    // over, or the picture's name would be read from the wrong place.
    AddDropped(4);
    AddDropped(4);
  }
  AddString("picture", picture);
}

void StageMessage::RegisterMembers(uint32_t) { AddString("message", message); }

SpeedLevelValues DeriveSpeedLevel(int32_t level) {
  // Levels 11 to 19 keep the top speed at 60 but use fewer sub-steps: level 15 gives 5 sub-steps,
  // so 12 dots in each, where level 10 gives 10 sub-steps of 6.
  if (level >= 11 && level <= 19) return {level - 10, 60.0};
  // S divides speeds and gravity: a level below 1 (only a damaged file
  // holds one) runs as level 1 instead of dividing by zero or less.
  if (level < 1) level = 1;
  // Here the top speed grows with the sub-steps, so it stays at 6 dots per sub-step: level 20
  // gives 20 and 120.
  return {level, 6.0 * level};
}

std::vector<BackgroundLayer> StageData::DefaultBackgrounds() {
  std::vector<BackgroundLayer> layers(1);
  // The single default layer fills the screen with its colour, so a new stage needs no picture.
  layers[0].fillColour = 1;
  return layers;
}

// A field added here shifts all that follow it in the file, so it needs a version test, and
// Migrate needs the matching value for files below that version, as with keepBgm and 199.
void StageData::RegisterMembers(uint32_t version) {
  AddMember("width", width);
  AddMember("reserved1", reserved1);
  AddMember("reserved2", reserved2);
  AddMember("height", height);
  AddMember("scrollLeftOn", scrollLeftOn);
  AddMember("scrollRightOn", scrollRightOn);
  AddMember("scrollTopOn", scrollTopOn);
  AddMember("scrollBottomOn", scrollBottomOn);
  AddMember("scrollLeft", scrollLeft);
  AddMember("scrollRight", scrollRight);
  AddMember("scrollTop", scrollTop);
  AddMember("scrollBottom", scrollBottom);
  AddMember("framesPerSecond", framesPerSecond);
  AddMember("timeLimitOn", timeLimitOn);
  AddMember("timeLimit", timeLimit);
  AddMember("timeWarning", timeWarning);
  AddMember("autoScrollXOn", autoScrollXOn);
  AddMember("autoScrollYOn", autoScrollYOn);
  AddMember("autoScrollXSpeed", autoScrollXSpeed);
  AddMember("autoScrollYSpeed", autoScrollYSpeed);
  AddMember("gravity", gravity);
  AddMember("speedLevel", speedLevel);
  AddMember("activeSubSteps", activeSubSteps);
  AddMember("bgm", bgm);
  if (version >= 166) AddMember("bgmOption", bgmOption);
  if (version >= 199) AddMember("keepBgm", keepBgm);
  AddMember("depthLayers", depthLayers);
  AddMember("applyCarryOver", applyCarryOver);
  AddMember("storeCarryOver", storeCarryOver);
  if (version >= 183) AddMember("showStatusBar", showStatusBar);
  if (version >= 184) AddMember("noResultDisplay", noResultDisplay);
  AddMember("showStageCaption", showStageCaption);
  if (version >= 225) AddMember("showReadyCaption", showReadyCaption);
  AddMember("showEndCaption", showEndCaption);
  AddMember("showWaitCaption", showWaitCaption);
  // The table decides per field: a version 180 file holds the rows marked 0 and 155 but not those
  // marked 200, which MigrateCollisionFields fills afterwards.
  for (size_t i = 0; i < kCollisionFieldCount; ++i) {
    if (version >= kCollisionFieldSpecs[i].from) AddMember(kCollisionFieldSpecs[i].name, collision[i]);
  }
  AddMember("scrollExtentX", scrollExtentX);
  AddMember("scrollExtentY", scrollExtentY);
  // The derived values have their place in the file too, but what is read into them is replaced
  // when Normalize calls DeriveValues.
  AddMember("subSteps", subSteps);
  AddMember("subStepsReal", subStepsReal);
  AddMember("subStepsSquared", subStepsSquared);
  AddMember("maxSpeed", maxSpeed);
  AddMember("gravityPerSubStep", gravityPerSubStep);
  AddMember("maxSpeedPerSubStep", maxSpeedPerSubStep);
  AddMember("airFrames", airFrames);
  AddMember("inViewOnly", inViewOnly);
  AddMember("playerRepeatHitFrames", playerRepeatHitFrames);
  AddMember("playerInvincibleFrames", playerInvincibleFrames);
  AddMember("computerRepeatHitFrames", computerRepeatHitFrames);
  AddMember("computerInvincibleFrames", computerInvincibleFrames);
  AddString("note", note);
}

void StageData::Content(data::ContentVisitor& v, uint32_t version) {
  v.Numbers("statusItems", statusItems);
  v.Record("deleteAreaCharacters", deleteAreaCharacters);
  v.Record("deleteAreaBlockCharacters", deleteAreaBlockCharacters);
  v.Record("deleteAreaItems", deleteAreaItems);
  v.Record("deleteAreaHeroShots", deleteAreaHeroShots);
  v.Record("deleteAreaShots", deleteAreaShots);
  // The palettes come before the placements because a placed record takes values from the palette
  // entries its link names.
  v.Records("blockPalette", blockPalette, data::Refill::EmptyFirst);
  v.Records("charaPalette", charaPalette, data::Refill::EmptyFirst);
  v.Records("itemPalette", itemPalette, data::Refill::EmptyFirst);
  if (v.Reading()) {
    // Entry 0 is the fixed empty entry whatever the file stores; the
    // placements that follow see it so.
    ResetFixedEntry(blockPalette);
    ResetFixedEntry(charaPalette);
    ResetFixedEntry(itemPalette);
  }
  v.Records("blocks", blocks, data::Refill::EmptyFirst);
  v.Records("charas", charas, data::Refill::EmptyFirst);
  v.Records("items", items, data::Refill::EmptyFirst);
  v.Records("backgrounds", backgrounds, data::Refill::EmptyFirst);
  v.Records("messages", messages, data::Refill::EmptyFirst);
  // A file below version 173 ends with the messages; asking for a marker there would read past its
  // end.
  if (version >= kEndMarkerStoredVersion) v.Number("endMarker", endMarker);
}

void StageData::Migrate(uint32_t v) {
  MigrateCollisionFields(collision, v);
  if (v < 166) bgmOption = 1;
  if (v < 181) {
    // The resize comes first so that entries 3 and 4 exist even when the file stored fewer; a
    // longer list is cut to five.
    statusItems.resize(kStatusItemCount, 0);
    statusItems[3] = 0;
    statusItems[4] = 0;
  }
  if (v < 183) showStatusBar = 1;
  if (v < 184) noResultDisplay = 0;
  if (v < 199) keepBgm = 0;
  // Differs from the member's default of 1: a new stage shows this caption, an older file does
  // not.
  if (v < 225) showReadyCaption = 0;
  if (v < 754) messages.resize(kStageMessageCount);
}

void StageData::Write(data::Writer& out) {
  // Each palette entry and placement normalises itself again as it is
  // written: its links are checked against this stage's palettes.
  const ReadContext context = WithOwnPalettes(ContextOf(out.context()));
  // `context` is declared before `own` and so outlives it; the stream must not be left with a
  // context that is gone.
  data::ScopedStreamContext<data::Writer> own(out, &context);
  Normalize(context);
  // Set on each write, so a marker value read from a file is not passed on.
  endMarker = kStageEndMarker;
  DataRecord::Write(out);
}

ReadContext StageData::WithOwnPalettes(const ReadContext& context) const {
  // Binding on a copy leaves the caller's context with the palettes it had.
  ReadContext own = context;
  own.palettes.BindAll(kStagePalette, blockPalette, charaPalette, itemPalette);
  return own;
}

void StageData::DeriveValues() {
  const SpeedLevelValues s = DeriveSpeedLevel(speedLevel);
  subSteps = s.subSteps;
  subStepsReal = s.subSteps;
  // Multiplied as doubles, since the square of a large int32 level would overflow.
  subStepsSquared = subStepsReal * subStepsReal;
  maxSpeed = s.maxSpeed;
  // Gravity is per frame squared, so S sub-steps divide it by S twice: 0.4 at level 10 becomes
  // 0.004. DeriveSpeedLevel returns at least 1, so no division here is by zero.
  gravityPerSubStep = gravity / subStepsSquared;
  maxSpeedPerSubStep = maxSpeed / subStepsReal;
  airFrames = static_cast<int32_t>(std::min<int64_t>(int64_t{8} * s.subSteps, INT32_MAX));
}

void StageData::Normalize(const ReadContext& outer) {
  // Only upper limits are applied: in a stage 100 wide and 50 high, left ends at 80 at most, right
  // at 99, top at 35 and bottom at 49. Smaller values stay.
  scrollLeft = std::min(scrollLeft, LessBy(width, 20));
  scrollRight = std::min(scrollRight, LessBy(width, 1));
  scrollTop = std::min(scrollTop, LessBy(height, 15));
  scrollBottom = std::min(scrollBottom, LessBy(height, 1));
  DeriveValues();
  if (const flow::ProjectLists* lists = outer.lists) {
    // An index equal to the count is already outside: with 12 entries, 11 stays and 12 becomes 0.
    // The note comes before the reset so that it shows the old number. Without lists, bgm stays as
    // it is.
    if (bgm >= lists->music) {
      outer.Note("bgm %d is not in the music database (%d entries): music 0 plays", bgm, lists->music);
      bgm = 0;
    }
  }
  const ReadContext context = WithOwnPalettes(outer);
  // Padding first, so that links are checked against the final sizes.
  if (blockPalette.size() < 2) blockPalette.resize(2);
  if (charaPalette.size() < 2) charaPalette.resize(2);
  if (itemPalette.size() < 2) itemPalette.resize(2);
  // Palette entries are settled before the placed objects, whose links are checked against them.
  NormalizePalette(blockPalette, context);
  NormalizePalette(charaPalette, context);
  NormalizePalette(itemPalette, context);
  for (BlockData& b : blocks) b.Normalize(context);
  for (CharaData& c : charas) c.Normalize(context);
  for (ItemData& i : items) i.Normalize(context);
}

int StageData::FindHero() const {
  for (size_t i = 0; i < charas.size(); ++i) {
    // The first match in placement order wins, and callers have to test for -1 before using the
    // result as an index.
    if (charas[i].graphic != 0 && charas[i].control == 0) return static_cast<int>(i);
  }
  return -1;
}

void StageData::CopySettingsTo(StageData& out) const {
  // Every setting is a plain value; the lists are replaced below.
  out.CopyAll(const_cast<StageData&>(*this));
  // These members are not registered as settings, so each is copied by name; a new list or area
  // that callers should keep needs its own line here.
  out.statusItems = statusItems;
  out.deleteAreaCharacters = deleteAreaCharacters;
  out.deleteAreaBlockCharacters = deleteAreaBlockCharacters;
  out.deleteAreaItems = deleteAreaItems;
  out.deleteAreaHeroShots = deleteAreaHeroShots;
  out.deleteAreaShots = deleteAreaShots;
  out.backgrounds = backgrounds;
  out.messages = messages;
  out.pathCp932 = pathCp932;
  // Even a freshly made StageData has two entries in each palette, so the lists are emptied
  // explicitly. `out` must be another stage, or this one would lose its lists.
  out.blockPalette.clear();
  out.charaPalette.clear();
  out.itemPalette.clear();
  out.blocks.clear();
  out.charas.clear();
  out.items.clear();
}

}  // namespace defs
