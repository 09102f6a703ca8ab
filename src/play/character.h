#pragma once
// A live character of a stage: a hero, a computer character or a block
// character. This holds what the physics reads and writes; the flow runtime
// and the status code keep their own parts beside it.
//
// The box is `left`, `top` (doubles) and `width`, `height`; `right`,
// `bottom` and the hit boxes are derived and kept in step by RefreshBox
// after every change of the position or the size.

#include <array>
#include <cstdint>
#include <vector>

#include "defs/chara_data.h"
#include "play/flow/flow_state.h"
#include "play/units.h"
#include "render/effect_run.h"

namespace play {

enum MovementType : int32_t {
  kWalk = 0,
  kFlyThrough = 1,   // flies through blocks
  kFlyStop = 2,      // flies and stops at blocks
  kFlyDie = 3,       // flies and dies at blocks
};

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// What the animation set adds to the second picture parameter while the
// character is invincible, a block character, or flying.
struct AnimeShifts {
  int32_t invincible = 0;
  int32_t blockChara = 0;
  int32_t flying = 0;
};

// A box the stage shows over a hero: which box (0 its own, 1 to 3 its first,
// second and third hit box), how (0 not at all, 1 filled, 2 outlined), the
// colour group (0..7, palette entries 208 + 4 × group onwards) and how many
// times the entry has been drawn (it steps through its group's entries).
struct BoxDisplay {
  int8_t box = 0;
  int8_t mode = 0;
  int8_t colourGroup = 0;
  int32_t drawings = 0;
};

// The animation of an HP or SP gauge after a change: frames left, the gauge
// length before the change (0..50), the change in gauge units and the step
// per frame.
struct GaugeAnimation {
  int32_t framesLeft = 0;
  int32_t lengthBefore = 0;
  int32_t change = 0;
  double step = 0;
};

// A partner that may not hit the character again until its sub-steps run out.
struct RecentHit {
  int32_t partner = 0;  // the partner's character id
  int32_t subStepsLeft = 0;
};

// A hit box as the definition gives it: offset and size at scale 1.
struct BoxShape {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct alignas(64) Character {
  // First what the motion and the contacts read and write of every
  // character and shot in every sub-step, packed into the first four cache
  // lines (the object starts on a line): the stage's objects are many, and
  // each sub-step goes through them all. The rest follows.
  int32_t id = 0;  // identity within the stage (carriers, targets)
  bool isHero = false;
  bool flying = false;
  int8_t blockMode = 1;
  int8_t scale = 1;

  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  int32_t width = 32;
  int32_t height = 32;
  int32_t baseWidth = 32;
  int32_t baseHeight = 32;
  int32_t facing = 0;  // 1 right, 0 left
  int32_t faction = 0;

  double moveX = 0;
  double moveY = 0;
  double inertiaX = 0;
  double inertiaY = 0;
  double friction = 0;
  double knockbackX = 0;
  double knockbackY = 0;
  bool frictionOnX = true;
  bool frictionOnY = true;
  bool carriedByScroll = false;
  bool motionStopped = false;  // "移動の無効化" this sub-step: no gravity
  bool riding = false;
  bool dead = false;
  bool removed = false;
  bool wholeBoxHits = false;

  double lastKnockbackY = 0;
  // A speed-change floor's push: added to the inertia in its own direction.
  double floorInertiaStep = 0;
  // Hit boxes (scaled and placed by RefreshBox).
  BoxShape bodyShape;
  BoxShape attackShape;
  BoxShape thirdShape;
  Rect bodyBox;
  Rect attackBox;
  // Then what every sub-step reads of most characters besides the motion
  // (activation, the edge tests' results, the jump, the contacts' status),
  // and the head of the flows, in the lines right after those: the
  // definition and the rest lie far behind, and a sub-step should not have
  // to reach them.
  int32_t movementType = kWalk;
  int32_t airCount = 0;
  long long floorBlock = -1;      // cell index, -1 none
  long long lastFloorBlock = -1;
  bool knockedBack = false;
  bool falling = false;
  bool pushedLeft = false;
  bool pushedRight = false;
  bool pushedTop = false;
  bool pushedBottom = false;
  // Taking part: the appearance conditions hold in this sub-step, and the
  // character has come into view once (or needs not).
  bool appearing = true;
  bool activated = true;
  int32_t squeezeGrace = 0;
  int32_t lifetime = 2147483647;  // sub-steps left; this value never ends
  int32_t lastFacing = 0;         // hero 1's facing at the previous sub-step

  // Jump state.
  int32_t jumpFrames = 0;
  bool jumpArmed = false;
  bool jumpRising = false;
  bool jumpDone = false;
  bool ceilingHit = false;  // hit a ceiling since the last landing

  bool blockChara = false;
  bool latchedAppearance = false;  // latched appearance conditions have held
  int32_t hp = 0;
  // Sub-steps of invincibility left after a hit, and the partners that may
  // not hit it again yet.
  int32_t invincibleCount = 0;
  std::vector<RecentHit> recentHits;
  Rect prevBox;  // the box at the start of the sub-step

  // The flows, whose own first fields are the ones every sub-step reads.
  CharacterFlows flows;

  Rect thirdBox;  // heroes only
  int32_t serial = 0;  // placement serial (heroes: 0)
  int32_t offsetX = 0;  // the definition's picture offset
  int32_t offsetY = 0;

  // Block characters and riding.
  int32_t carrierId = -1;
  Rect carrierBox;
  bool jumpBanned = false;         // stands on a "ジャンプ禁止" floor

  // The floor effect running on a hero (effects 3 to 5 last S sub-steps),
  // and the cool-down of the item held by the block under it.
  // The effect keeps the value of the cell that started it, also in the
  // sub-steps in which the feet hover above the floor.
  int8_t floorEffect = 0;
  int32_t floorEffectValue = 0;
  int32_t floorEffectSubSteps = 0;
  int32_t floorItemCoolDown = 0;

  int32_t maxHp = 0;
  int32_t sp = 0;
  int32_t maxSp = 0;
  int8_t impactResistance = 0;
  GaugeAnimation hpGauge;
  GaugeAnimation spGauge;

  // The animation cell drawn now (the column in the character's sheet) and
  // the shift of the second picture parameter (invincible, block character,
  // flying rows of the animation set).
  int32_t cell = 0;
  int32_t graphicShift = 0;
  AnimeShifts animeShifts;
  // The death animation: frames still to run once the character is dead;
  // when they have run out it has ended (a dead non-hero is then deleted).
  int32_t deathFramesLeft = 0;
  bool deathAnimationEnded = false;
  // The character effect running on it ("キャラエフェクトの実行"; kind 0
  // none): the stage view draws the character through it and moves it on
  // with each drawn frame. A new one takes the place of the running one.
  render::EffectRun effect;
  // Heroes: the box displays of the stage, largest box first.
  std::array<BoxDisplay, 4> boxDisplays{};
  // The character's own copy of its effective definition; the status
  // commands read and change it.
  defs::CharaData def;
  int32_t placement = -1;      // index of its placement in the stage, -1 none
  int32_t heldItem = -1;       // the stage's placed item it carries, -1 none
  // Hero 1: the serials of the items taken again on every new touch that it
  // touches now.
  std::vector<int32_t> touchedItems;

  Rect Box() const { return {left, top, right, bottom}; }
  // The block columns and rows of the box's edges (few readers: derived
  // when asked rather than at every move).
  int32_t ColumnLeft() const { return CellOf(left); }
  int32_t ColumnRight() const { return CellOf(right); }
  int32_t RowTop() const { return CellOf(top); }
  int32_t RowBottom() const { return CellOf(bottom); }
  bool Active() const { return appearing && activated; }

  // Recomputes right, bottom and the hit boxes.
  void RefreshBox();
  void SetLeft(double value) {
    left = value;
    RefreshBox();
  }
  void SetTop(double value) {
    top = value;
    RefreshBox();
  }
  // Puts the box at block column c / row r of the stage.
  void SetColumn(int32_t column);
  void SetRow(int32_t row);
  // Changes the size multiple, keeping the centre where it was.
  void SetScale(int8_t newScale);
  // Changes the movement type; a flyer that starts walking loses every
  // velocity and its inertia. The squeeze grace starts again.
  void SetMovementType(int32_t type);

  double CentreX() const { return left + width / 2.0; }
  double CentreY() const { return top + height / 2.0; }
  int32_t DirectionSign() const { return facing == 1 ? 1 : -1; }
};

// `blockMode` of a movement type: 1 for walking and stopping flyers, 0 for
// flyers through blocks, 2 for flyers that die at blocks.
int8_t BlockModeOf(int32_t movementType);

}  // namespace play
