// "ターゲットの設定": puts a character into one of the commanding character's
// target slots — hero 1, itself, the nearest or first character that passes
// the filters, its parent, its children, or what another slot holds.

#include <cmath>
#include <limits>

#include "flow/flow_enums.h"
#include "play/commands/command_param.h"
#include "play/commands/status_commands.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

enum TargetKind : int32_t {
  kHero1 = 0,
  kItself = 1,
  kNearest = 2,
  kByCharaId = 3,
  kParent = 4,
  kLastChild = 5,
  kChildThatPasses = 6,  // the most recently summoned child that passes the filters
  kSlot1 = 7,            // 7..10: the content of target slot 1..4
  kSlot4 = 10,
};

// Where "最も近いキャラ" looks.
enum SearchRange : int32_t {
  kEverywhereVisibleFirst = 0,
  kEverywhere = 1,
  kVisibleOnly = 2,
};

// Parameter positions.
enum TargetParam : size_t {
  kSlot = 0,
  kKind = 1,
  kFaction = 2,
  kAllFactions = 3,
  kRange = 4,
  kNotItself = 5,
  kNotInvincible1 = 6,
  kNotInvincible2 = 7,
  kNotBlockChara = 8,
  kCharaIdOn = 9,
  kCharaId = 10,
  kCharaVarOn = 11,
  kCharaVarIndex = 12,
  kCharaVarValue = 13,
  kCharaVarCompare = 14,
  kKeepWhenNone = 15,
};

class Search {
 public:
  Search(FlowRuntime& rt, Character& self, const CmdState& cmd) : rt_(rt), self_(self), cmd_(cmd) {}

  // Whether `c` is alive and passes every filter that is switched on.
  bool Passes(Character& c) const {
    if (c.dead || c.removed) return false;
    if (On(kNotItself) && &c == &self_) return false;
    const int32_t invincibility = c.flows.status.invincibility;
    if (On(kNotInvincible1) && invincibility == 1) return false;
    if (On(kNotInvincible2) && invincibility == 2) return false;
    if (On(kNotBlockChara) && c.blockChara) return false;
    if (On(kCharaIdOn) && c.flows.status.charaId != P(kCharaId)) return false;
    if (On(kCharaVarOn)) {
      const int32_t value = rt_.Variable(c, flow::kScopeChara, P(kCharaVarIndex));
      if (!flow::CompareValues(static_cast<int8_t>(P(kCharaVarCompare)), value, P(kCharaVarValue))) return false;
    }
    return true;
  }

  // Calls `visit` for every character of the searched factions, faction by
  // faction in list order.
  template <class Visit>
  void EachInFactions(Visit visit) const {
    const bool all = On(kAllFactions);
    for (int f = 0; f < kFactionCount; ++f) {
      if (!all && f != P(kFaction)) continue;
      for (Character* c : rt_.world().factionLists[static_cast<size_t>(f)]) visit(*c);
    }
  }

  bool InFaction(const Character& c) const { return On(kAllFactions) || c.faction == P(kFaction); }

  Character* Nearest() const {
    const int32_t range = P(kRange);
    if (range == kEverywhere) return NearestWhere(false);
    if (range == kVisibleOnly) return NearestWhere(true);
    if (range != kEverywhereVisibleFirst) return nullptr;
    if (Character* visible = NearestWhere(true)) return visible;
    return NearestWhere(false);
  }

  Character* FirstByFactions() const {
    Character* found = nullptr;
    EachInFactions([&](Character& c) {
      if (found == nullptr && Passes(c)) found = &c;
    });
    return found;
  }

  Character* LatestChild() const {
    Character* found = nullptr;
    for (const auto& c : rt_.world().charas) {
      if (c->flows.summon.parent != self_.id || !InFaction(*c) || !Passes(*c)) continue;
      if (found == nullptr || c->id > found->id) found = c.get();
    }
    return found;
  }

 private:
  int32_t P(size_t i) const { return CmdParam(cmd_, i); }
  bool On(size_t i) const { return P(i) != 0; }

  // The candidate whose box centre is nearest to the commanding character's
  // by the sum of the two distances; the first found wins a tie.
  Character* NearestWhere(bool visibleOnly) const {
    Character* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    EachInFactions([&](Character& c) {
      if (!Passes(c) || (visibleOnly && !rt_.OnScreen(c))) return;
      const double d = std::fabs(c.CentreX() - self_.CentreX()) + std::fabs(c.CentreY() - self_.CentreY());
      if (d < bestDistance) {
        bestDistance = d;
        best = &c;
      }
    });
    return best;
  }

  FlowRuntime& rt_;
  Character& self_;
  const CmdState& cmd_;
};

// The character of that id while it is alive and on the stage.
Character* Living(FlowRuntime& rt, int32_t id) {
  Character* c = id == 0 ? nullptr : rt.FindCharacter(id);
  return c != nullptr && !c->dead && !c->removed ? c : nullptr;
}

}  // namespace

void RunSetTarget(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const int32_t slot = CmdParam(cmd, kSlot);
  if (slot < 0 || slot >= kTargetSlots) return;
  const int32_t kind = CmdParam(cmd, kKind);
  const Search search(runtime, chara, cmd);
  Character* found = nullptr;
  switch (kind) {
    case kHero1: found = runtime.world().Hero1(); break;
    case kItself: found = &chara; break;
    case kNearest: found = search.Nearest(); break;
    case kByCharaId: found = search.FirstByFactions(); break;
    case kParent: found = Living(runtime, chara.flows.summon.parent); break;
    case kLastChild: found = Living(runtime, chara.flows.summon.lastChild); break;
    case kChildThatPasses: found = search.LatestChild(); break;
    default:
      if (kind < kSlot1 || kind > kSlot4) return;
      found = chara.flows.targets[static_cast<size_t>(kind - kSlot1)];
      break;
  }
  if (found == nullptr && CmdParam(cmd, kKeepWhenNone) != 0) return;
  runtime.SetTarget(chara, slot, found);
}

}  // namespace play
