#pragma once
// CharaData: a character definition — an entry of a character palette or a
// character placed in a stage, and the record of both in the files. It holds
// the character's picture, statuses, behaviour switches, appearance
// conditions and flows.
//
// Reading a character applies the upgrades of older files, drops test-only
// flows outside test play (flow/read_context.h), takes the property groups
// whose flags are set from its parent (palette_link.h) and normalises it;
// writing normalises first.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"
#include "defs/palette_link.h"
#include "flow/cond.h"
#include "flow/flow_record.h"

namespace defs {

inline constexpr size_t kCharaGroupCount = 37;

class CharaData : public data::DataRecord {
 public:
  int8_t paletteKind = kNoParent;
  int16_t paletteIndex = 0;
  int8_t appearMode = 0;         // group 4: 0 all conditions, 1 any
  int8_t appearLatch = 0;        // group 4
  int8_t startFacing = 0;        // group 5: 0 left, 1 right
  int8_t copies = 0;             // group 6: further copies; negative: none at all
  int16_t offsetX = 0;           // group 7: dots from the placement point
  int16_t offsetXStep = 0;       // group 7: added per further copy
  int16_t offsetY = 0;           // group 8
  int16_t offsetYStep = 0;       // group 8
  int8_t mirrorOffsetX = 0;      // group 7: negated when facing right
  int8_t mirrorOffsetY = 0;      // group 8
  int16_t graphic = 0;           // group 9: 0 = no picture
  int8_t graphicSource = 1;      // group 9: 0 block, 1 chara, 2 item, 3 shot, 4 dedicated bitmap
  int16_t graphicSub = 0;        // group 9
  int16_t animeSet = 0;          // group 10
  int8_t z = 3;                  // group 11
  int8_t transparent = 0;        // group 12
  int16_t charaEffect = 0;       // group 13
  int8_t charaEffectMode = 0;    // group 13
  int8_t charaEffectRepeat = 1;  // group 13
  int16_t deathCharaEffect = 0;  // group 14
  int8_t deathCharaEffectMode = 0;  // group 14
  int8_t showMark = 0;           // group 15
  int16_t mark = 0;              // group 15
  int8_t control = 1;            // group 1: 0 player, 1 computer
  int8_t playerSlot = 0;         // group 1
  int8_t faction = 1;            // group 2
  int8_t charaId = 0;            // group 3
  int8_t movementType = 0;       // group 17
  int8_t facingFixed = 1;        // group 16
  int8_t invincibility = 0;      // group 18
  int8_t invincibleColour = 0;   // group 18
  int8_t blockChara = 0;         // group 19
  int8_t scale = 1;              // group 20
  int8_t syncAutoScroll = 0;     // group 21
  int8_t sightShape = 0;         // group 22
  int8_t sight = 0;              // group 22
  int32_t maxHp = 10;            // group 23
  int32_t maxSp = 0;             // group 24
  int16_t stopEase = 10;         // group 31
  int8_t collisionKind = 0;      // group 25
  int32_t tacklePower = 0;       // group 26
  int8_t tackleImpact = 0;       // group 27
  int16_t effect = 0;            // group 28
  int32_t defence = 0;           // group 29
  int8_t impactResist = 0;       // group 30
  int32_t score = 0;             // group 34
  int8_t reservedFlag = 1;       // group 35
  std::string memo;              // group 0

  int16_t column = 0;
  int16_t row = 0;
  int32_t heldItem = 0;  // placed item carried; -1 none (0 in palette entries)
  std::vector<int8_t> inherit = std::vector<int8_t>(kCharaGroupCount, 0);
  // The activation reads these and the appearance conditions of every
  // character in every sub-step: they lie together.
  int8_t activationGroupOn = 0;  // group 33
  int16_t activationGroup = 0;   // group 33
  int8_t activationRange = 0;    // group 32
  int8_t keepActive = 0;         // group 32
  std::vector<flow::cCond> appearConditions;  // group 4
  std::vector<flow::cFlow> flows;             // group 36

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
  // Test-only flows are dropped when the read context asks for it.
  void Repair(const data::ReadContext* context) override;
  void Read(data::Reader& in) override;
  void Write(data::Writer& out) override;

  // Drops a link past the end of its palette, repairs indices outside the
  // databases (when the read context knows them), raises the scale to 1,
  // takes the block and copy switches from player characters, removes empty
  // flows and normalises the others, against `context`.
  void Normalize(const ReadContext& context);
};

// The property groups of a character, indexed by flag position.
extern const std::array<GroupCopy<CharaData>, kCharaGroupCount> kCharaGroups;

// A flow that does nothing and is never addressed: trigger "常時", no ID, no
// group, no conditions, no key steps, no commands.
bool IsEmptyFlow(const flow::cFlow& f);

// Where the characters created from one definition stand, in dots from the
// placement point: one entry per character (none when `copies` is negative).
struct CopyOffset {
  int32_t dx;
  int32_t dy;
};
std::vector<CopyOffset> CopyOffsets(const CharaData& def, int8_t facing);

}  // namespace defs
