/*
 * Pushes a character out of the block characters it touches and keeps up the bond between a rider
 * and its carrier. ResolveBlockCharacters gathers the candidates and hands them to the flying or
 * the walking rules; both first collect contacts from one position and then move the character.
 * The walking rules store the carrier's id and box on the rider. CarryRider reads that box to find
 * how far the carrier has moved, so it has to run before the box is stored anew.
 */
#include "play/block_characters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/flow_enums.h"
#include "platform/log.h"
#include "play/world.h"

namespace play {
namespace {

// Edges belong to their box: one ending at 31 touches one starting at 31 but not one starting at
// 32.
bool Touch(const Rect& a, const Rect& b) {
  return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// The overlap of two touching boxes along one axis: measured from the
// candidate's near edge when it starts inside the character's span.
double Overlap(double lo, double hi, double candLo, double candHi) {
  // A span of 0 to 31 overlaps a candidate of 20 to 51 by 31 - 20 + 1 = 12, and one of -20 to 11
  // by 11 - 0 + 1 = 12.
  if (lo < candLo && candLo <= hi) return hi - candLo + 1;
  return candHi - lo + 1;
}

bool RowTouches(double y, double x0, double x1, const Rect& k) {
  return k.top <= y && y <= k.bottom && x0 <= k.right && k.left <= x1;
}
bool ColumnTouches(double x, double y0, double y1, const Rect& k) {
  return k.left <= x && x <= k.right && y0 <= k.bottom && k.top <= y1;
}

// One side's contact: the nearest position wins (`largest` on the left and
// on top, the smallest on the right and at the bottom); on a tie the
// candidate found first keeps it.
struct Contact {
  bool found = false;
  double position = 0;
  Character* by = nullptr;

  void Offer(double pos, Character* candidate, bool largest) {
    if (found && (largest ? pos <= position : pos >= position)) return;
    found = true;
    position = pos;
    by = candidate;
  }
};

struct Contacts {
  Contact left, right, top, bottom;
  bool touched = false;
};

// The block characters that take part now, other than `c`. Empty when none
// of them is near enough to matter: not touching the character's box, and
// the character rides none.
std::vector<Character*> Candidates(GameWorld& world, const Character& c) {
  auto takesPart = [&c](const Character* k) {
    return k->id != c.id && k->blockChara && k->Active() && !k->dead && !k->removed;
  };
  const Rect box = c.Box();
  // Most characters are near none: the cheap box test goes first.
  const bool near = c.riding || std::any_of(world.blockCharacters.begin(), world.blockCharacters.end(),
                                            [&](const Character* k) { return Touch(box, k->Box()) && takesPart(k); });
  std::vector<Character*> out;
  // A rider goes on, as it rests just above its carrier without touching it. The list then holds
  // far candidates too, because a moved character may meet ones it did not touch before.
  if (!near) return out;
  for (Character* k : world.blockCharacters) {
    if (takesPart(k)) out.push_back(k);
  }
  return out;
}

void Fire(GameWorld& world, Character& c, int trigger, Character* other = nullptr) {
  if (EventSink* events = world.physics->events()) events->FireTrigger(c, trigger, other, 0);
}

// ---- Flying characters -------------------------------------------------

void TestVerticalEdges(Character& c, Character* k, Contacts& out) {
  const Rect box = k->Box();
  // The ends of the edge are left out, so a box that meets only the corner column is no contact
  // here. For the bottom edge, a box top of 100 and a height of 32 offer a top of 68, which puts
  // the bottom at 99.
  if (RowTouches(c.top, c.left + 1, c.right - 1, box)) {
    c.pushedTop = true;
    out.top.Offer(box.bottom + 1, k, true);
  }
  if (RowTouches(c.bottom, c.left + 1, c.right - 1, box)) {
    c.pushedBottom = true;
    out.bottom.Offer(box.top - c.height, k, false);
  }
}

void TestHorizontalEdges(Character& c, Character* k, Contacts& out) {
  const Rect box = k->Box();
  if (ColumnTouches(c.left, c.top + 1, c.bottom - 1, box)) {
    c.pushedLeft = true;
    out.left.Offer(box.right + 1, k, true);
  }
  if (ColumnTouches(c.right, c.top + 1, c.bottom - 1, box)) {
    c.pushedRight = true;
    out.right.Offer(box.left - c.width, k, false);
  }
}

// A second pass along one axis after a contact was let go: the edges of that
// axis (the far edge whole) against every touching candidate.
void ReResolve(Character& c, const std::vector<Character*>& candidates, bool vertical) {
  Contacts found;
  for (Character* k : candidates) {
    const Rect box = k->Box();
    if (!Touch(c.Box(), box)) continue;
    if (vertical) {
      if (RowTouches(c.top, c.left + 1, c.right - 1, box)) {
        c.pushedTop = true;
        found.top.Offer(box.bottom + 1, k, true);
      }
      if (RowTouches(c.bottom, c.left, c.right, box)) {
        c.pushedBottom = true;
        found.bottom.Offer(box.top - c.height, k, false);
      }
    } else {
      if (ColumnTouches(c.left, c.top + 1, c.bottom - 1, box)) {
        c.pushedLeft = true;
        found.left.Offer(box.right + 1, k, true);
      }
      if (ColumnTouches(c.right, c.top, c.bottom, box)) {
        c.pushedRight = true;
        found.right.Offer(box.left - c.width, k, false);
      }
    }
  }
  if (vertical) {
    if (found.top.found) c.top = found.top.position;
    if (found.bottom.found) c.top = found.bottom.position;
  } else {
    if (found.left.found) c.left = found.left.position;
    if (found.right.found) c.left = found.right.position;
  }
  c.RefreshBox();
}

int ResolveFlying(GameWorld& world, Character& c, const std::vector<Character*>& candidates) {
  Contacts found;
  for (Character* k : candidates) {
    const Rect box = k->Box();
    if (!Touch(c.Box(), box)) continue;
    found.touched = true;
    const double ox = Overlap(c.left, c.right, box.left, box.right);
    const double oy = Overlap(c.top, c.bottom, box.top, box.bottom);
    // The longer overlap tells the side: 20 wide and 5 high means the top or bottom was hit. Equal
    // overlaps go to the left and right edges.
    if (ox > oy) {
      TestVerticalEdges(c, k, found);
    } else {
      TestHorizontalEdges(c, k, found);
    }
  }
  if (found.touched) Fire(world, c, flow::kTriggerHitBlockChara);
  const bool anyPosition = found.left.found || found.right.found || found.top.found || found.bottom.found;
  if (c.blockMode == 2) return anyPosition ? kDies : kResolved;

  if (found.left.found) {
    c.inertiaX = 0;
    // The block moves away to the left and the character does not follow, so the contact is let go
    // and the top and bottom edges are tried instead. The three cases below mirror this.
    if (found.left.by->moveX < 0 && c.moveX >= 0) {
      c.pushedLeft = false;
      ReResolve(c, candidates, true);
    } else {
      c.SetLeft(found.left.position);
    }
  }
  if (found.right.found) {
    c.inertiaX = 0;
    if (found.right.by->moveX > 0 && c.moveX <= 0) {
      c.pushedRight = false;
      ReResolve(c, candidates, true);
    } else {
      c.SetLeft(found.right.position);
    }
  }
  if (found.top.found) {
    c.inertiaY = 0;
    if (found.top.by->moveY < 0 && c.moveY >= 0) {
      c.pushedTop = false;
      ReResolve(c, candidates, false);
    } else {
      c.SetTop(found.top.position);
    }
  }
  if (found.bottom.found) {
    c.inertiaY = 0;
    if (found.bottom.by->moveY > 0 && c.moveY <= 0) {
      c.pushedBottom = false;
      ReResolve(c, candidates, false);
      return kResolved;
    }
    c.SetTop(found.bottom.position);
  }
  return kResolved;
}

// ---- Walking characters ------------------------------------------------

Rect UpperHalf(const Character& c) { return {c.left, c.top, c.right, c.top + std::floor(c.height / 2.0)}; }
// With a height of 48 and a bottom of 147 this runs from 131 to 147.
Rect LowerThird(const Character& c) {
  return {c.left + 1, c.bottom - std::floor(c.height / 3.0), c.right - 1, c.bottom};
}

// Whether a corner of the box `b` lies in a cell that blocks `c`.
bool CornersBlocked(GameWorld& world, const Character& c, const Rect& b) {
  Physics& p = *world.physics;
  return p.KindAt(c, b.left, b.top) != kPassable || p.KindAt(c, b.right, b.top) != kPassable ||
         p.KindAt(c, b.left, b.bottom) != kPassable || p.KindAt(c, b.right, b.bottom) != kPassable;
}

// The character's box moved so that its top is at `top`.
Rect BoxWithTop(const Character& c, double top) { return {c.left, top, c.right, top + c.height - 1}; }

// Whether `c` moved so that its top is at `top` would be free of the block
// grid and of every block character other than `except`.
bool FreeAt(GameWorld& world, const Character& c, double top, const std::vector<Character*>& candidates,
            const Character* except) {
  const Rect box = BoxWithTop(c, top);
  if (CornersBlocked(world, c, box)) return false;
  for (Character* k : candidates) {
    if (k != except && Touch(box, k->Box())) return false;
  }
  return true;
}

// Puts the character under `k` as under a ceiling.
void PutUnder(GameWorld& world, Character& c, const Character& k) {
  c.inertiaY = 0;
  c.ceilingHit = true;
  c.jumpRising = false;
  if (!world.Setting(59)) c.knockbackY = 0;
  // Takes over the block's vertical speed, so the character goes on at the block's pace.
  c.moveY = k.moveY;
  c.SetTop(k.bottom + 1);
}

Character* FirstTouchingUpperHalf(const Character& c, const std::vector<Character*>& candidates) {
  for (Character* k : candidates) {
    if (Touch(UpperHalf(c), k->Box())) return k;
  }
  return nullptr;
}

void SideContact(Character& c, Character* k, Contacts& found, double fromY, double toY) {
  const Rect box = k->Box();
  auto right = [&] {
    if (!ColumnTouches(c.right, fromY, toY, box)) return false;
    c.pushedRight = true;
    // Half a dot beyond bare contact: with a box left of 100 and a width of 32 the character goes
    // to 67.5 and its right edge to 98.5.
    found.right.Offer(box.left - c.width - 0.5, k, false);
    return true;
  };
  auto left = [&] {
    if (!ColumnTouches(c.left, fromY, toY, box)) return false;
    c.pushedLeft = true;
    found.left.Offer(box.right + 1.5, k, true);
    return true;
  };
  // The side it moves towards is tried first, the right one when it stands still. The other is
  // tried only after a miss, so one candidate marks at most one side per call.
  if (c.moveX >= 0) {
    if (!right()) left();
  } else {
    if (!left()) right();
  }
}

// Whether every side of the box touches some block character.
bool AllSidesTouch(const Rect& b, const std::vector<Character*>& candidates) {
  // Different characters may cover the four sides, and one that encloses the box covers them all.
  bool l = false, r = false, t = false, d = false;
  for (Character* k : candidates) {
    const Rect box = k->Box();
    l |= ColumnTouches(b.left, b.top, b.bottom, box);
    r |= ColumnTouches(b.right, b.top, b.bottom, box);
    t |= RowTouches(b.top, b.left, b.right, box);
    d |= RowTouches(b.bottom, b.left, b.right, box);
  }
  return l && r && t && d;
}

void EndRiding(Character& c) {
  c.riding = false;
  c.carrierId = -1;
  // Drops the vertical speed taken from the carrier, unless a vertical knockback is under way.
  if (c.knockbackY == 0) c.moveY = 0;
}

int ResolveWalking(GameWorld& world, Character& c, const std::vector<Character*>& candidates) {
  const double S = world.speed.subStepsReal;
  const Rect before = c.Box();
  // The old columns with the present rows: set against a candidate's previous box, this tells
  // whether vertical movement alone brings the two together.
  const Rect strip{c.prevBox.left, c.top, c.prevBox.right, c.bottom};
  Contacts found;
  Character* carrier = nullptr;
  Contact head;
  bool headContact = false;
  bool landing = false;

  for (Character* k : candidates) {
    const Rect box = k->Box();
    if (!Touch(c.Box(), box)) continue;
    found.touched = true;
    bool isLanding = false, isHead = false;
    const Rect upper = UpperHalf(c);
    if (Touch(upper, box)) {
      const double ox = Overlap(upper.left, upper.right, box.left, box.right);
      const double oy = Overlap(upper.top, upper.bottom, box.top, box.bottom);
      // A fast fall can carry even the upper half into the block in one sub-step. Coming from
      // above, it is still a landing and not a bump of the head.
      if (c.moveY > 2 / S && Touch(strip, k->prevBox) && c.prevBox.top < k->prevBox.top) {
        isLanding = true;
        platform::Trace("D Hit");
      } else if (ox - oy > 0.4 / S && c.bottom > box.bottom) {
        isHead = true;
      } else if (Touch(strip, k->prevBox) && c.prevBox.top > k->prevBox.top && !Touch(c.prevBox, box)) {
        // Came from below onto a block it did not touch before: a head hit even where the overlap
        // is narrow.
        isHead = true;
      } else {
        SideContact(c, k, found, c.top, upper.bottom);
      }
    } else {
      const double ox = Overlap(c.left, c.right, box.left, box.right);
      const double oy = Overlap(c.top, c.bottom, box.top, box.bottom);
      if (oy > ox) {
        SideContact(c, k, found, c.top, c.bottom);
      } else if (Touch(LowerThird(c), box)) {
        // A flat contact that misses the lower third counts as a touch and moves nothing.
        isLanding = true;
      }
    }
    if (isLanding) {
      if (k->moveY < 0) c.pushedBottom = true;
      const double pos = box.top - c.height;
      if (!landing || pos < found.bottom.position) {
        found.bottom.found = true;
        found.bottom.position = pos;
        found.bottom.by = k;
        carrier = k;
      }
      landing = true;
    }
    if (isHead) {
      if (k->moveY > 0) c.pushedTop = true;
      head.Offer(box.bottom + 1, k, true);
      headContact = true;
      // A rider moving up is pressed from below by its carrier; together with a block coming down
      // this makes the squeeze that kills.
      if (c.riding && c.moveY < 0) c.pushedBottom = true;
    }
  }

  const bool bothSides = found.left.found && found.right.found;
  bool landed = false;
  bool sidesPending = true;
  if (headContact && !landing) {
    // A block character rising onto the character only pushes it down when
    // there is room below.
    const bool take = head.by->moveY >= 0 || FreeAt(world, c, head.position, candidates, head.by);
    if (take) {
      c.inertiaY = 0;
      c.ceilingHit = true;
      c.jumpRising = false;
      if (!world.Setting(59)) c.knockbackY = 0;
      c.moveY = head.by->moveY;
      c.SetTop(head.position);
      // The new top may lie in a blocking cell, so the grid is resolved once more.
      world.physics->ResolveBlocksY(c, true);
    }
  } else if (bothSides && !landing) {
    // Wedged from both sides without a head hit, the character goes below the first block at its
    // upper half. Clearing the flags keeps the squeeze rule from killing it for these two
    // contacts.
    c.pushedLeft = c.pushedRight = false;
    if (Character* k = FirstTouchingUpperHalf(c, candidates)) PutUnder(world, c, *k);
    sidesPending = false;
  } else if (landing && bothSides) {
    // No landing between two walls: the squeeze rule below decides.
  } else if (landing) {
    // A carrier moving down may pass into the grid; where the landing place is blocked, the
    // character does not follow and the ride ends.
    if (carrier->moveY > 0 && CornersBlocked(world, c, BoxWithTop(c, found.bottom.position))) {
      if (c.riding) EndRiding(c);
    } else {
      c.inertiaY = 0;
      const bool newRide = !c.riding;
      c.SetTop(found.bottom.position);
      c.moveY = 0;
      c.airCount = 0;
      c.falling = false;
      c.jumpFrames = 0;
      c.jumpArmed = c.jumpRising = c.jumpDone = false;
      c.ceilingHit = false;
      c.knockedBack = false;
      c.jumpBanned = false;
      c.riding = true;
      c.carrierId = carrier->id;
      // With a stored box left of 100 and the carrier now at 102, a running ride keeps 100 but a
      // new one takes 102, so boarding shows no displacement. The next line replaces the box, so
      // this has to come first.
      c.flows.status.riddenCarrierLeftBefore = newRide ? carrier->left : c.carrierBox.left;
      c.carrierBox = carrier->Box();
      landed = true;
      if (newRide) {
        if (c.isHero) Fire(world, *carrier, flow::kTriggerRiddenByHero, &c);
        Fire(world, *carrier, flow::kTriggerRiddenByChara, &c);
      }
    }
  }

  if (sidesPending) {
    const double leftBefore = c.left;
    if (found.left.found) {
      c.inertiaX = 0;
      c.SetLeft(found.left.position);
      c.flows.status.sideContact = true;
    }
    if (found.right.found) {
      c.inertiaX = 0;
      c.SetLeft(found.right.position);
      c.flows.status.sideContact = true;
    }
    if (bothSides && !landing && headContact) {
      // Between two walls neither side position holds, so the old left comes back.
      c.SetLeft(leftBefore);
      c.pushedLeft = c.pushedRight = false;
      if (Character* k = FirstTouchingUpperHalf(c, candidates)) {
        PutUnder(world, c, *k);
        if (k->moveY > 0) c.pushedTop = true;
      }
    }
  }

  // A rider counts as touching, though it rests just above its carrier.
  if (found.touched || c.riding) Fire(world, c, flow::kTriggerHitBlockChara);
  if (c.riding) {
    Fire(world, c, flow::kTriggerOnBlockChara);
    if (c.isHero) c.jumpBanned = false;
  }

  // A landing between two walls ends here, since both side flags are still set. The box from
  // before the moves is tested too, so that being moved out does not hide a squeeze.
  if ((c.pushedLeft && c.pushedRight) || (c.pushedTop && c.pushedBottom) || AllSidesTouch(c.Box(), candidates) ||
      AllSidesTouch(before, candidates)) {
    return kDies;
  }

  // Step back out of the grid towards the block character that pushed.
  auto backOff = [&](bool flag, double dx, double dy) {
    // At most 15 steps of 0.1, so 1.5 dots in all, and it stops as soon as the corners are free.
    for (int i = 0; flag && i < 15 && CornersBlocked(world, c, c.Box()); ++i) {
      c.left += dx;
      c.top += dy;
      c.RefreshBox();
    }
  };
  backOff(c.pushedLeft, -0.1, 0);
  backOff(c.pushedRight, 0.1, 0);
  backOff(c.pushedTop, 0, -0.1);
  backOff(c.pushedBottom, 0, 0.1);

  // A sub-step without a landing is normal for a rider, so its feet look for a carrier in the 5
  // dots below.
  if (c.riding && !landed) {
    if (c.knockbackY < 0) {
      EndRiding(c);
    } else {
      const Rect feet{c.left, c.bottom, c.right, c.bottom + 5};
      Character* keep = nullptr;
      for (Character* k : candidates) {
        if (!Touch(feet, k->Box())) continue;
        // Its own carrier is kept wherever it comes in the list; else the first other one within
        // reach takes over.
        if (k->id == c.carrierId) {
          keep = k;
          break;
        }
        if (!keep) keep = k;
      }
      if (keep) {
        c.carrierId = keep->id;
        c.flows.status.riddenCarrierLeftBefore = c.carrierBox.left;
        // Stored again each time, so CarryRider adds the latest displacement and not that of the
        // whole ride.
        c.carrierBox = keep->Box();
        c.airCount = 0;
        c.knockedBack = false;
      } else {
        EndRiding(c);
      }
    }
  }
  return kResolved;
}

}  // namespace

int ResolveBlockCharacters(GameWorld& world, Character& c) {
  if (c.flying && c.blockMode == 0) return kResolved;
  const std::vector<Character*> candidates = Candidates(world, c);
  if (candidates.empty()) {
    // Candidates lists everyone taking part when the character rides, so an empty list means that
    // its carrier no longer does.
    if (c.riding) EndRiding(c);
    return kResolved;
  }
  return c.flying ? ResolveFlying(world, c, candidates) : ResolveWalking(world, c, candidates);
}

void CarryRider(GameWorld& world, Character& rider) {
  if (!rider.riding || rider.flying) return;
  Character* carrier = nullptr;
  for (const auto& k : world.charas) {
    if (k->id == rider.carrierId) carrier = k.get();
  }
  if (!carrier || carrier->removed) {
    EndRiding(rider);
    return;
  }
  rider.moveX += carrier->left - rider.carrierBox.left;
  // Replaces moveY, while the line above adds to moveX: a carrier that rose from 100 to 97 gives
  // moveY -3. One that neither flies nor is in the air leaves moveY alone.
  if (carrier->flying || carrier->airCount > 0) rider.moveY = carrier->top - rider.carrierBox.top;
  if (rider.isHero) Fire(world, *carrier, flow::kTriggerRiddenByHero, &rider);
  Fire(world, *carrier, flow::kTriggerRiddenByChara, &rider);
}

}  // namespace play
