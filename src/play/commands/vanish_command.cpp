// "消滅": takes characters and shots off the stage — those of a faction, or
// the commanding character's offspring and the shots they fired.

#include <map>
#include <vector>

#include "play/commands/command_param.h"
#include "play/commands/removal.h"
#include "play/commands/status_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

enum VanishWhat : int32_t {
  kFactionCharas = 0,
  kFactionShots = 1,
  kDescendants = 2,
  kOwnShots = 3,
  kOwnShotsAndDescendants = 4,      // with the descendants' shots
  kDescendantsWithTheirShots = 5,
};

// Summoning never goes deeper than this.
constexpr int kMaxGenerations = 1000;

class Vanish {
 public:
  Vanish(FlowRuntime& rt, Character& self, bool onScreenOnly) : rt_(rt), self_(self), onScreenOnly_(onScreenOnly) {}

  void FactionCharas(int32_t faction) {
    for (Character* c : rt_.world().factionLists[static_cast<size_t>(faction)]) RemoveChara(*c);
  }

  void FactionShots(int32_t faction) {
    for (Shot* s : rt_.world().factionShotLists[static_cast<size_t>(faction)]) RemoveShot(*s);
  }

  // Shots are only marked: the stage may be going through its shots now,
  // and takes the marked ones out when it has finished.
  void ShotsOf(const Character& owner) {
    for (const auto& s : rt_.world().shots) {
      if (s->owner == owner.id) RemoveShot(*s);
    }
  }

  // The characters the commanding character summoned, those they summoned
  // and so on, the deepest generation first; with `theirShots` each one's
  // shots go too.
  void Descendants(bool theirShots) {
    std::map<int32_t, std::vector<Character*>> children;  // by parent id, in list order
    for (const auto& c : rt_.world().charas) {
      if (c->flows.summon.parent != 0) children[c->flows.summon.parent].push_back(c.get());
    }
    std::vector<std::vector<Character*>> generations;
    std::vector<Character*> parents{&self_};
    while (!parents.empty() && static_cast<int>(generations.size()) < kMaxGenerations) {
      std::vector<Character*> next;
      for (const Character* p : parents) {
        const auto found = children.find(p->id);
        if (found != children.end()) next.insert(next.end(), found->second.begin(), found->second.end());
      }
      if (next.empty()) break;
      generations.push_back(next);
      parents = std::move(next);
    }
    for (auto g = generations.rbegin(); g != generations.rend(); ++g) {
      for (Character* c : *g) {
        if (!c->Active()) continue;
        RemoveChara(*c);
        if (theirShots) ShotsOf(*c);
      }
    }
  }

 private:
  bool InReach(const Character& c) const { return !onScreenOnly_ || rt_.OnScreen(c); }

  void RemoveChara(Character& c) {
    if (c.dead || c.removed || !c.Active() || !InReach(c)) return;
    RemoveByCommand(rt_.world(), c, self_);
  }

  void RemoveShot(Shot& s) {
    if (!s.removed && InReach(s)) rt_.world().EndShot(s);
  }

  FlowRuntime& rt_;
  Character& self_;
  bool onScreenOnly_;
};

}  // namespace

void RunVanish(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const int32_t faction = CmdParam(cmd, 1);
  const bool factionValid = faction >= 0 && faction < kFactionCount;
  Vanish vanish(runtime, chara, CmdParam(cmd, 2) == 0);
  switch (CmdParam(cmd, 0)) {
    case kFactionCharas:
      if (factionValid) vanish.FactionCharas(faction);
      break;
    case kFactionShots:
      if (factionValid) vanish.FactionShots(faction);
      break;
    case kDescendants: vanish.Descendants(false); break;
    case kOwnShots: vanish.ShotsOf(chara); break;
    case kOwnShotsAndDescendants:
      vanish.ShotsOf(chara);
      vanish.Descendants(true);
      break;
    case kDescendantsWithTheirShots: vanish.Descendants(true); break;
    default: break;
  }
}

}  // namespace play
