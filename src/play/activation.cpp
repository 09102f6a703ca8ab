#include "play/activation.h"

#include "play/world.h"

namespace play {
namespace {

// Characters and items alike: `latched` is set once latched conditions held.
template <typename Definition>
bool AppearanceHolds(GameWorld& world, const Definition& def, bool& latched) {
  if (def.appearConditions.empty() || latched) return true;
  const bool holds = world.appearance && world.appearance->Holds(def.appearConditions, def.appearMode);
  if (holds && def.appearLatch) latched = true;
  return holds;
}

// The view tests of the activation range: 0 both, 1 horizontal only,
// 2 vertical only, 3 none; none either once a character that keeps acting
// has started.
bool InRange(const GameWorld& world, const Character& c) {
  const int range = c.def.activationRange;
  if (range == 3 || (c.def.keepActive && c.activated)) return true;
  const double camX = world.scrollX.position;
  const double camY = world.scrollY.position;
  const bool inX = c.right >= camX && c.left < camX + kScreenWidth;
  const bool inY = c.bottom >= camY && c.top < camY + kScreenHeight;
  if (range == 1) return inX;
  if (range == 2) return inY;
  return inX && inY;
}

bool InGroup(const Character& c) {
  return c.def.activationGroupOn && c.def.activationGroup >= 0 && c.def.activationGroup < 60;
}

}  // namespace

bool UpdateActivation(GameWorld& world, Character& c) {
  c.appearing = AppearanceHolds(world, c.def, c.latchedAppearance);
  c.flows.status.inView = InRange(world, c);
  if (!c.activated && c.flows.status.inView && c.appearing) {
    c.activated = true;
    if (InGroup(c)) world.subStepEvents[c.def.activationGroup] = 1;
  }
  return !c.activated && InGroup(c);
}

bool StartWithGroup(const GameWorld& world, Character& c) {
  if (!world.subStepEvents[c.def.activationGroup]) return false;
  c.activated = true;
  return true;
}

void UpdateItemActivation(GameWorld& world) {
  for (Item& item : world.items) item.active = AppearanceHolds(world, item.effect, item.latchedAppearance);
}

}  // namespace play
