#pragma once
// Conditions of flows, appearance conditions of definitions and the
// condition lists of commands, and the key steps of a flow's key sequence.

#include <cstdint>
#include <vector>

#include "data/record.h"

namespace flow {

// One condition. For "距離条件" `leftKind` is the range marker display (0 not
// shown, 1 shown, 2 test play only), `leftStatus` the marker colour 0 to 7,
// a non-zero `rightSource` shows it while the appearance conditions fail and
// a non-zero `rightSubject` while the character is transparent.
class cCond : public data::DataRecord {
 public:
  int8_t kind = 0;        // CondKind
  int32_t value = 0;      // constant right value; distance in hbl
  int32_t randomMin = 0;
  int32_t randomMax = 0;
  int8_t leftSubject = 0;  // Subject; distance subject
  int8_t leftStatus = 0;
  int8_t leftKind = 0;     // 0 status, 1 variable
  int8_t leftScope = 0;
  int16_t index = 0;       // variable index; compared value of "ステータス条件2"
  int8_t rightSource = 0;  // ValueSource
  int8_t rightSubject = 0;
  int8_t rightStatus = 0;
  int8_t rightScope = 0;
  int16_t rightIndex = 0;  // distance: extra dots
  int8_t compare = 0;      // Compare; 0/1 "is"/"is not", "以内"/"外"
  int8_t clampRight = 0;
  int8_t distanceMode = 0;  // DistanceMode

  void RegisterMembers(uint32_t version) override;
  // The upgrades of older files (the old numbering of kinds, statuses and
  // subjects).
  void Migrate(uint32_t fileVersion) override;
};

// The conditions of a command: it acts only when they hold (when enabled).
class cCondList : public data::DataRecord {
 public:
  int8_t enabled = 0;
  int8_t mode = 0;  // CondMode
  std::vector<cCond> conds;

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
};

// One step of a key sequence.
class cKeyCond : public data::DataRecord {
 public:
  int8_t facingRelative = 0;
  int16_t minFrames = 0;
  int16_t maxFrames = 0;
  int8_t anyDuration = 0;
  int8_t mode = 0;           // KeyMode
  std::vector<int8_t> keys;  // KeyState per key (19 keys)

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
};

}  // namespace flow
