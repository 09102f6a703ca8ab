/*
 * Turns an attack command's definition into a ready attack object. Launch copies what shots and
 * swords share, lets LaunchSword or LaunchShot set size, scale and movement type, then places the
 * box. A sword is finished there, while a shot goes on to its speeds, life, range and
 * acceleration, converted to sub-steps through S. The order counts: the owner's side must be known
 * before LaunchShot picks a hit box, and the travel velocity before the range and the acceleration
 * are worked out from it.
 */
#include "play/shots/launch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/at.h"
#include "data/sword_type_data.h"
#include "defs/stage_data.h"
#include "play/shots/shot_step.h"

namespace play {
namespace {

constexpr int32_t kShotCell = 16;  // a shot's box at scale 1

void LaunchSword(Shot& s, const Character& owner, const flow::cEdShot& def, const LaunchRules& rules) {
  s.free = false;
  s.SetMovementType(kWalk);
  s.wholeBoxHits = true;  // a sword hits with its whole box
  s.scale = owner.scale;
  if (rules.swords && !rules.swords->empty()) {
    const data::SwordTypeData& type = data::At(*rules.swords, def.moveType);
    // The object keeps a pointer into the list, so the list must outlive it and must not
    // reallocate meanwhile.
    s.swordType = &type;
    if (!type.frames.empty()) {
      s.baseWidth = type.frames[0].swordFrameValues[7];
      s.baseHeight = type.frames[0].swordFrameValues[8];
    }
  }
  s.width = ScaledSwordSide(s.baseWidth, s.scale);
  s.height = ScaledSwordSide(s.baseHeight, s.scale);
}

void LaunchShot(Shot& s, const flow::cEdShot& def, const LaunchRules& rules) {
  s.free = true;
  s.SetMovementType(kFlyThrough);  // blocks are the shot's own test (HitsBlock)
  // At least 1, since a stored scale of 0 would give a box without size; scale 3 gives 48 × 48.
  s.scale = static_cast<int8_t>(std::max<int>(def.scale, 1));
  s.baseWidth = s.baseHeight = kShotCell;
  s.width = s.height = kShotCell * s.scale;
  s.attackShape = s.ownerIsHero ? rules.heroShotBox : rules.otherShotBox;
}

// The range in sub-steps; a range shorter than one frame rescales the
// travel velocity so that the shot still covers it within that frame.
void LimitRange(Shot& s, int32_t rangeHbl, const SpeedFactor& speed) {
  const double S = speed.subStepsReal;
  // The shot's own width counts towards the range: with 16 dots to the half block, range 10 leaves
  // a 16-dot shot 144 dots of travel, or 72 sub-steps at 2 dots each.
  const double d = std::max(0.0, static_cast<double>(rangeHbl) * kHalfBlockDots - s.width);
  // The range is measured along x; a shot that does not move horizontally
  // measures it along y, so that a shot fired straight up still flies its
  // range rather than ending after one frame.
  const double v = s.travelX != 0 ? std::fabs(s.travelX) : std::fabs(s.travelY);
  double count = S;
  if (d > 0 && v > 0) {
    count = d / v;
  } else if (v > 0) {
    count = std::min(S, s.width / v);
  }
  s.rangeCount = SubStepCount(count);
  if (s.rangeCount < speed.subSteps) {
    const double share = std::fabs(s.travelX) + std::fabs(s.travelY);
    if (share > 0) {
      // With S = 4, d = 8 and travelX = 4 the count was 2; the step becomes 2 dots, so four
      // sub-steps cover the same 8 dots. With d = 0 the velocity becomes 0.
      const double perSubStep = d / S;
      s.travelX = perSubStep * (s.travelX / share);
      s.travelY = perSubStep * (s.travelY / share);
    }
    s.rangeCount = speed.subSteps;
  }
}

}  // namespace

int32_t SubStepCount(double value) {
  // The negated test also sends NaN to 0; casting NaN or a value beyond int32 would be undefined
  // behaviour.
  if (!(value > 0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

BoxShape CentredShotBox(int32_t width, int32_t height) {
  return {(kShotCell - width) / 2, (kShotCell - height) / 2, width, height};
}

LaunchRules LaunchRules::For(const SpeedFactor& speed, const defs::StageData& stage,
                             const std::vector<data::SwordTypeData>* swords) {
  LaunchRules rules;
  rules.speed = speed;
  rules.heroShotBox = CentredShotBox(stage.Collision(defs::kHeroKind2Width), stage.Collision(defs::kHeroKind2Height));
  rules.otherShotBox =
      CentredShotBox(stage.Collision(defs::kCharaKind2Width), stage.Collision(defs::kCharaKind2Height));
  rules.swords = swords;
  return rules;
}

Shot Launch(const Character& owner, AttackKind kind, const flow::cEdShot& def, const LaunchParams& params,
            const LaunchRules& rules) {
  const SpeedFactor& speed = rules.speed;
  const double S = speed.subStepsReal;
  Shot s;
  s.owner = owner.id;
  s.ownerIsHero = owner.isHero;
  s.ownerTarget = def.targetSlot;
  s.faction = (def.ownerFaction ? owner.faction : def.faction) & 7;
  s.facing = owner.facing;
  s.carriedByScroll = def.scrollSync != 0;
  s.isAttack = def.isAttack != 0;
  s.attackIndex = def.attackIndex;
  s.power = def.power;
  s.impact = def.impact;
  s.hitEffect = def.hitEffect;
  s.passesBlocks = def.passesBlocks != 0;
  s.pierceChars = def.pierceChars != 0;
  s.pierceBlockChars = def.pierceBlockChars != 0;
  s.hitItemTable = def.hitItemList;
  s.hitItem = def.hitItem;
  s.shotOpt6 = def.shotOpt6;
  s.shotOpt7 = def.shotOpt7;
  s.shotOpt17 = def.shotOpt17;
  s.shotOpt21 = def.shotOpt21;
  s.shotOpt22 = def.shotOpt22;
  s.graphic = def.graphic;
  s.z = def.z;
  s.invisible = def.invisible != 0;
  s.shotCancel = def.shotCancel != 0;
  s.cancelStrength = def.vanish;
  s.cloneIndex = params.cloneIndex;

  if (kind == AttackKind::Sword) {
    LaunchSword(s, owner, def, rules);
  } else {
    LaunchShot(s, def, rules);
    // For a shot moveType is the movement type, whereas LaunchSword reads it as an index into the
    // sword types.
    s.guidance = def.moveType;
    s.guidanceParams = def.moveParam;
  }
  s.squeezeGrace = 0;
  s.left = params.x;
  s.top = params.y;
  s.RefreshBox();
  if (!s.free) return s;

  s.speedBase = def.speed;
  s.speedPerClone = def.speedPerClone;
  // The speed that guidance steers with, stored in tenths of a dot per frame: base 40, 5 per clone
  // and clone 2 at S = 4 give 50 × 0.1 / 4 = 1.25.
  s.speed = (s.speedBase + s.speedPerClone * static_cast<double>(s.cloneIndex)) * 0.1 / S;
  s.travelX = params.velocityX / S;
  s.travelY = params.velocityY / S;

  if (def.lifeLimited) {
    s.lifeLimited = true;
    // Six frames make a tenth of a second: life 5 at S = 4 is 120 sub-steps.
    s.lifeCount = SubStepCount(static_cast<double>(params.life) * S * 6);
  }
  if (def.rangeLimited) {
    s.rangeLimited = true;
    s.stopAtRange = def.stopAtRange != 0;
    LimitRange(s, params.range, speed);
  }
  if (def.accelerating) {
    s.accelerating = true;
    s.acceleration = (def.accel + def.accelPerClone * static_cast<double>(s.cloneIndex)) * 0.1 / S;
    const double length = std::hypot(s.travelX, s.travelY);
    if (length > 0) {
      // Dividing by the length keeps the total at s.acceleration: travel (3, 4) with 0.5 gives
      // (0.3, 0.4).
      s.accelerationX = s.acceleration * (s.travelX / length);
      s.accelerationY = s.acceleration * (s.travelY / length);
    } else {
      // No travel direction yet: the shot speeds up the way it faces.
      s.accelerationX = s.facing == 1 ? s.acceleration : -s.acceleration;
    }
  }
  return s;
}

}  // namespace play
