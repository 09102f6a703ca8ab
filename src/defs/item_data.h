#pragma once
// ItemData: an item placed in a stage (on its own, carried by a character or
// held by a block) and an entry of an item palette, and the record of both in
// the files. Its commands run on the character that takes it, in the item
// numbering of commands.
//
// Reading an item applies the upgrades of older files, takes the property
// groups whose flags are set from its parent (palette_link.h) and normalises
// it; writing normalises first.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"
#include "defs/palette_link.h"
#include "flow/cond.h"
#include "flow/flow_record.h"

namespace defs {

inline constexpr size_t kItemGroupCount = 13;

class ItemData : public data::DataRecord {
 public:
  int8_t paletteKind = kNoParent;
  int16_t paletteIndex = 0;
  int8_t appearMode = 0;     // group 1
  int8_t appearLatch = 0;    // group 1
  int16_t offsetX = 0;       // group 2: dots from the placement point
  int16_t offsetY = 0;       // group 3
  int16_t graphic = 0;       // group 4: 0 = no picture, the item has no effect when touched
  int8_t graphicSource = 2;  // group 4: 0 block, 1 chara, 2 item, 3 shot, 4 dedicated sheet
  int16_t graphicSub = 0;    // group 4
  int8_t z = 6;              // group 5: depth layer
  int8_t hidden = 0;         // group 6
  int8_t showMark = 0;       // group 7
  int16_t mark = 0;          // group 7
  int8_t showOnTake = 1;     // group 10: show the item's picture when it takes effect
  int8_t pickRule = 0;       // group 9: 0 taken once, 1 each new touch, 2 cannot be taken
  int8_t scale = 1;          // group 8: raised to 1 when 0 or less
  int16_t takeSound = 0;     // group 11: entry of the sound database
  std::string memo;          // group 0

  int16_t column = 0;
  int16_t row = 0;
  std::vector<int8_t> inherit = std::vector<int8_t>(kItemGroupCount, 0);
  std::vector<flow::cCond> appearConditions;  // group 1
  std::vector<flow::cFlowCmd> commands;       // group 12, item numbering

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
  void Read(data::Reader& in) override;
  void Write(data::Writer& out) override;

  // Drops a link past the end of its palette, raises the scale to 1, resets
  // a sound outside the sound database to 0 and normalises the conditions
  // and commands, against `context`.
  void Normalize(const ReadContext& context);
};

// The property groups of an item, indexed by flag position.
extern const std::array<GroupCopy<ItemData>, kItemGroupCount> kItemGroups;

}  // namespace defs
