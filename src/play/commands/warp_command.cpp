// "ワープ": puts the character somewhere else at once; a place outside the
// allowed area or inside a solid block is not taken.

#include <algorithm>
#include <cmath>

#include "play/commands/move_common.h"
#include "play/commands/movement_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

// Whether the character's box may stand where it is: inside the stage area
// (a hero) or the map (anyone else), and clear of every cell that blocks it.
bool ValidPlace(GameWorld& w, const Character& c) {
  // The upper limits are exclusive: a box whose right or bottom edge equals the limit is already
  // refused. The test reads all four edges, so the caller must refresh the box after changing left
  // or top.
  const double minX = c.isHero ? w.scrollX.stageMin : 0;
  const double maxX = c.isHero ? w.scrollX.stageMax : static_cast<double>(w.scrollX.cells) * kBlockDots;
  const double minY = c.isHero ? w.scrollY.stageMin : 0;
  const double maxY = c.isHero ? w.scrollY.stageMax : static_cast<double>(w.scrollY.cells) * kBlockDots;
  if (c.left < minX || c.right >= maxX || c.top < minY || c.bottom >= maxY) return false;
  // Block mode 0 skips only the cell test; the area limits above still hold for such a character.
  if (c.blockMode == 0) return true;
  for (int32_t row = c.RowTop(); row <= c.RowBottom(); ++row) {
    for (int32_t column = c.ColumnLeft(); column <= c.ColumnRight(); ++column) {
      if (w.map.KindFor(w.map.Cell(w.map.IndexOf(column, row)), c.faction) != kPassable) return false;
    }
  }
  return true;
}

}  // namespace

void RunWarp(FlowRuntime& rt, Character& c, CmdState& cmd) {
  CmdScratch& s = cmd.scratch;
  // The flag is set before anything can fail, so a refused warp or an empty target slot is not
  // tried again in later calls with the same scratch.
  if (s.started) return;
  s.started = true;
  GameWorld& w = rt.world();
  const flow::cEdMove& m = MoveOf(cmd);
  const double oldLeft = c.left;
  const double oldTop = c.top;
  // With distance 2, distancePerClone 1 and clone 3 this gives (2 + 3) * 16 = 80 dots.
  const double distance = (m.distance + static_cast<double>(m.distancePerClone) * c.flows.clone) * 16;
  const bool reduceInput = w.Setting(44) != 0;
  double dx = 0;
  double dy = 0;
  if (m.mode == 0) {
    const int32_t d = ResolveDirection(m.dir, c.facing, rt.HeldDirectionKey(c), reduceInput && !c.flying);
    DirectionStep(d, dx, dy);
    c.left += dx * distance;
    c.top += dy * distance;
  } else if (m.mode >= 1 && m.mode <= 4) {
    Character* t = c.flows.targets[static_cast<size_t>(m.mode - 1)];
    if (t == nullptr) return;
    // The character is centred on the target first and then shifted. The shift follows the
    // target's facing, but the held key is still read for the warping character.
    c.left = t->CentreX() - c.width / 2.0;
    c.top = t->CentreY() - c.height / 2.0;
    const int32_t d = ResolveDirection(m.dir, t->facing, rt.HeldDirectionKey(c), reduceInput && !t->flying);
    DirectionStep(d, dx, dy);
    c.left += dx * distance;
    c.top += dy * distance;
  } else {
    double tx = static_cast<double>(m.targetXBl) * kBlockDots + m.targetXDot;
    double ty = static_cast<double>(m.targetYBl) * kBlockDots + m.targetYDot;
    // Mirroring changes only tx and ty. Coordinate kind 1 below takes the block and dot fields
    // directly, so it is not mirrored.
    if (c.facing == 1) {
      if (m.mirrorX != 0) tx = -tx;
      if (m.mirrorY != 0) ty = -ty;
    }
    if (m.coordKind == 0) {
      c.left += tx;
      c.top += ty;
    } else if (m.coordKind == 1) {
      c.SetColumn(m.targetXBl);
      c.SetRow(m.targetYBl);
      c.left += m.targetXDot;
      c.top += m.targetYDot;
    } else {
      c.left = w.scrollX.position + tx;
      c.top = w.scrollY.position + ty;
    }
  }
  c.RefreshBox();
  // A refused place undoes the whole warp; the box is refreshed again so that its edges match the
  // restored position.
  if (!ValidPlace(w, c)) {
    c.left = oldLeft;
    c.top = oldTop;
    c.RefreshBox();
    return;
  }
  // Vertical speed and knockback from before the warp would otherwise carry on at the new place; a
  // flying character keeps them.
  if (!c.flying) {
    c.moveY = 0;
    c.knockbackY = 0;
    c.lastKnockbackY = 0;
  }
  // A place given relative to the scroll position also pins the character to the screen, but only
  // once the place has been accepted.
  if (m.mode == 5 && m.coordKind == 2) {
    c.flows.status.screenFixedX = true;
    c.flows.status.screenFixedY = true;
  }
}

}  // namespace play
