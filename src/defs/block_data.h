#pragma once
// BlockData: a block of a stage, an entry of a block palette, and the record
// of both in the files. A placed block carries its own column and row; a
// palette entry stores 0 there.
//
// Reading a block applies the upgrades of older files, then takes the
// property groups whose flags are set from its parent (palette_link.h), then
// normalises it; writing normalises first. The palettes its links name come
// with the reader's (or writer's) context (defs/read_context.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"
#include "defs/palette_link.h"
#include "flow/cond.h"

namespace defs {

inline constexpr size_t kBlockGroupCount = 11;

class BlockData : public data::DataRecord {
 public:
  int8_t paletteKind = kNoParent;
  int16_t paletteIndex = 0;
  int8_t appearMode = 0;    // group 1: 0 all appearance conditions, 1 any
  int8_t appearLatch = 0;   // group 1
  int16_t graphic = 0;      // group 2: picture cell; 0 = no picture, not drawn, never solid
  int8_t graphicSource = 0; // group 2: 0 block, 1 chara, 2 item, 3 shot, 4 dedicated sheet
  int16_t graphicSub = 0;   // group 2
  int8_t drawLayer = 0;     // group 3
  int8_t hidden = 0;        // group 4
  int8_t overlayOn = 0;     // group 5
  int16_t overlayGraphic = 0;
  int8_t kind = 1;                // group 6: 0 passable, 1 solid, 2 solid and deadly to the hero
  uint8_t exemptFaction = 255;    // group 7: the faction that passes through; 255 none
  int8_t floorEffect = 0;         // group 8
  int32_t floorValue = 0;
  int8_t itemTable = kNoParent;   // group 9: palette of the held item
  int16_t itemIndex = 0;
  int8_t blockFlag = 0;           // group 10
  std::string memo;               // group 0

  int16_t column = 0;
  int16_t row = 0;
  std::vector<int8_t> inherit = std::vector<int8_t>(kBlockGroupCount, 0);
  std::vector<flow::cCond> appearConditions;  // group 1

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
  void Read(data::Reader& in) override;
  void Write(data::Writer& out) override;

  // Drops links past the end of their palettes (its own and the held
  // item's) in `context`; a block without a picture is passable and has no
  // flag.
  void Normalize(const ReadContext& context);
};

// The property groups of a block, indexed by flag position.
extern const std::array<GroupCopy<BlockData>, kBlockGroupCount> kBlockGroups;

}  // namespace defs
