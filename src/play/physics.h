#pragma once
// One sub-step of a character's motion: the horizontal and vertical moves
// with their bounds, gravity, knock-back and its decay, the jump velocity,
// and the resolution against the block grid. Everything a stage fixes for
// its whole run (the speed factor, the map, the two scroll axes, the
// project's compatibility switches) comes in a Physics object; the events
// that fire triggers go to its EventSink.

#include <cstdint>

#include "play/block_map.h"
#include "play/character.h"
#include "play/scroll_axis.h"
#include "play/units.h"

namespace play {

// Receives the triggers the physics fires (the flow runtime implements it).
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void FireTrigger(Character& chara, int trigger, Character* other, int selector) = 0;
};

// Bounds results of MoveX.
enum BoundsX : int {
  kInside = 0,
  kOutsideView = 1,
  kOutsideStage = 2,
  kAtMapEdge = 3,
  kRemovedX = 4,  // a computer character at the map's edge
};

// Bounds results of MoveY.
enum BoundsY : int {
  kAboveView = 1,
  kAboveStage = 2,
  kAtMapTop = 3,
  kBelowView = 4,
  kBelowStage = 5,
  kAtMapBottom = 6,
  kFellOut = 7,    // a walker below the stage: dies
  kRemovedY = 8,   // a flyer at the map's top or bottom: removed
};

// Results of the block resolutions.
inline constexpr int kResolved = 0;
inline constexpr int kDies = 2;

// The project switches (system settings) the physics reads.
struct PhysicsSwitches {
  bool landWhileRising = false;        // 40: a solid floor lands a rising character too
  bool ceilingKeepsKnockback = false;  // 54: a ceiling leaves the knock-back Y alone
  bool groundStickAddsOne = false;     // 57: ground stick grows moveY by 1
};

class Physics {
 public:
  Physics(const SpeedFactor& speed, BlockMap& map, ScrollAxis& scrollX, ScrollAxis& scrollY, EventSink* events,
          PhysicsSwitches switches = {})
      : speed_(speed), map_(map), scrollX_(scrollX), scrollY_(scrollY), events_(events), switches_(switches) {}

  const SpeedFactor& speed() const { return speed_; }
  BlockMap& map() { return map_; }
  ScrollAxis& scrollX() { return scrollX_; }
  ScrollAxis& scrollY() { return scrollY_; }
  EventSink* events() const { return events_; }
  void SetEvents(EventSink* events) { events_ = events; }

  // The map's outer edges in dots: objects of the map bounds stop there.
  double MapRight() const;
  double MapBottom() const;

  int MoveX(Character& c);
  // MoveX refreshing only `right` of the derived box: for a character that
  // moves along Y next, as MoveY refreshes the whole box and nothing between
  // the two reads the hit boxes (an edge pushed by a block refreshes them
  // before it fires its triggers).
  int MoveXBeforeY(Character& c);
  void ApplyGravity(Character& c) const;
  int MoveY(Character& c);
  // MoveY leaving the derived box (right, bottom, edge cells, hit boxes) as
  // it was: for an object that moves along X next, as MoveX reads only the
  // left edge and the size and refreshes the box itself.
  int MoveYBeforeX(Character& c);
  void DecayKnockback(Character& c) const;
  // strength: a signed 8-bit value; (dirX, dirY) its direction.
  void Knockback(Character& c, int32_t strength, double dirX, double dirY) const;

  // The upward velocity (negative) that rises `heightDots`; heroes' jumps are
  // damped by the stage gravity.
  double JumpVelocity(double heightDots, bool hero) const;
  // Sub-steps until a jump of velocity v stops rising, and the same in
  // tenths of a second as commands count time.
  double RiseTime(double velocity) const;
  int32_t RiseTenths(double velocity) const;

  // The block kind of the cell under a dot for `c` (its faction and whether
  // it is a hero: deadly cells are solid to everyone else).
  int8_t KindAt(const Character& c, double x, double y);
  int ResolveBlocksX(Character& c, bool rightFirst);
  int ResolveBlocksY(Character& c, bool bottomFirst);
  // The resolutions in the order the character's motion asks for.
  int ResolveBlocksX(Character& c);
  int ResolveBlocksY(Character& c);

 private:
  struct EdgeHit {
    int8_t kind = kPassable;
    long long cell = -1;
  };
  struct EdgeSamples;
  // The samples down a vertical edge and along a horizontal one. The left
  // and right edges share theirs (testing one moves the box along X only),
  // as do the top and bottom edges (testing one moves it along Y only).
  void SamplesDown(const Character& c, EdgeSamples& rows) const;
  void SamplesAlong(const Character& c, EdgeSamples& columns) const;
  void SamplesSpread(const Character& c, int samples, EdgeSamples& columns) const;
  EdgeHit SampleVertical(const Character& c, double x, const EdgeSamples& rows);
  EdgeHit SampleHorizontal(const Character& c, double y, const EdgeSamples& columns);
  // The edges that hold a cell only KindAt can answer, read one cell at a
  // time (out of line: they are rare, and would make every edge save the
  // registers a call needs).
  [[gnu::noinline]] EdgeHit SampleVerticalOneByOne(const Character& c, long long column, const EdgeSamples& rows);
  [[gnu::noinline]] EdgeHit SampleHorizontalOneByOne(const Character& c, long long row, const EdgeSamples& columns);
  // The winning sample of an edge whose cells lie at `offset` + the samples'
  // cells, each cell's kind as `read` gives it.
  template <typename Reader>
  static EdgeHit FirstHighest(long long offset, const EdgeSamples& rows, Reader read);
  template <typename Reader>
  static EdgeHit NearestHighest(const Character& c, long long offset, const EdgeSamples& columns, Reader read);
  bool TestLeft(Character& c, const EdgeSamples& rows, bool& dies);
  bool TestRight(Character& c, const EdgeSamples& rows, bool& dies);
  bool TestTop(Character& c, const EdgeSamples& columns, bool& dies);
  bool TestBottom(Character& c, const EdgeSamples& columns, bool& dies);
  void Land(Character& c, long long cell);
  void Fire(Character& c, int trigger);
  void FireBlockHit(Character& c, int sideGroup, int side);

  SpeedFactor speed_;
  BlockMap& map_;
  ScrollAxis& scrollX_;
  ScrollAxis& scrollY_;
  EventSink* events_;
  PhysicsSwitches switches_;
};

}  // namespace play
