#pragma once
// A stage for the tests of single commands: an open stage of 40 × 20 blocks
// with the camera on its top-left corner (stage dots 0..639 × 0..479 are on
// screen), characters entered in their faction lists, shots of an owner,
// and a command run once on a character the way its flow runs it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "play/flow_fixture.h"
#include "play/shots/shot.h"

namespace play::test {

struct CommandWorld : FlowWorld {
  CommandWorld() : FlowWorld(OpenRows(40, 20)) {
    world.scrollX.position = kMapMargin * kBlockDots;
    world.scrollY.position = kMapMargin * kBlockDots;
  }

  // A character of `faction` with its box's top-left at stage dot (x, y).
  Character& Place(double x, double y, int32_t faction = 1, bool hero = false) {
    Character& c = Add(x, y, hero);
    c.faction = faction;
    world.factionLists[static_cast<size_t>(faction & 7)].push_back(&c);
    return c;
  }

  // A character that `parent` summoned.
  Character& Child(const Character& parent, double x, double y, int32_t faction = 1) {
    Character& c = Place(x, y, faction);
    c.flows.summon.parent = parent.id;
    return c;
  }

  // A shot of `owner`'s faction with its box's top-left at stage dot (x, y).
  Shot& ShotOf(const Character& owner, double x, double y) {
    Shot s;
    s.owner = owner.id;
    s.faction = owner.faction;
    s.left = x + kMapMargin * kBlockDots;
    s.top = y + kMapMargin * kBlockDots;
    s.width = s.height = 16;
    s.RefreshBox();
    return world.AddShot(std::move(s));
  }

  // Runs `cmd` once on `c` through a flow that "常時" starts.
  void Run(Character& c, const flow::cFlowCmd& cmd) {
    Install(c, {Flow({cmd})});
    FlowsOnly(c);
  }
};

// A command of `type` with the parameters given as (position, value).
inline flow::cFlowCmd Command(int type, std::initializer_list<std::pair<size_t, int32_t>> params) {
  flow::cFlowCmd c = Cmd(type);
  for (const auto& [i, v] : params) {
    if (i >= c.param.size()) c.param.resize(i + 1, 0);
    c.param[i] = v;
  }
  return c;
}

}  // namespace play::test
