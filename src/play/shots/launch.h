#pragma once
// Creating an attack object: the shot and sword commands call Launch once
// for every object of a formation, with the start position and velocity that
// PlaceFormation gave it.

#include <cstdint>
#include <vector>

#include "flow/ed_shot.h"
#include "play/shots/shot.h"
#include "play/units.h"

namespace data {
class SwordTypeData;
}
namespace defs {
class StageData;
}

namespace play {

enum class AttackKind : uint8_t { Shot, Sword };

struct LaunchParams {
  double x = 0;  // start position (top-left of the box), map dots
  double y = 0;
  double velocityX = 0;  // dots per frame
  double velocityY = 0;
  int32_t life = 0;   // tenths of a second (when the definition limits the life)
  int32_t range = 0;  // hbl (when the definition limits the range)
  int16_t cloneIndex = 0;
};

// What a launch reads of the running stage and the project.
struct LaunchRules {
  SpeedFactor speed;
  // The default hit boxes of heroes' and of other characters' shots, centred
  // in the shot's 16 × 16 cell (at scale 1).
  BoxShape heroShotBox;
  BoxShape otherShotBox;
  // The project's sword types; null or empty: a sword ends at once.
  const std::vector<data::SwordTypeData>* swords = nullptr;

  static LaunchRules For(const SpeedFactor& speed, const defs::StageData& stage,
                         const std::vector<data::SwordTypeData>* swords);
};

// A default shot hit box of width × height dots centred in the 16 × 16 cell.
BoxShape CentredShotBox(int32_t width, int32_t height);

// The attack object `owner` launches. A sword type outside the project's
// list goes through the range-tested access and the first type is used.
Shot Launch(const Character& owner, AttackKind kind, const flow::cEdShot& def, const LaunchParams& params,
            const LaunchRules& rules);

// A sub-step count from a real value: truncated, at least 0 and at most the
// largest int32 (stored extremes of a definition never overflow a counter).
int32_t SubStepCount(double value);

}  // namespace play
