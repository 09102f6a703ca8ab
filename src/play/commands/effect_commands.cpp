/*
 * Looks up the entry named by parameter 0 and starts it, on the commanding character or on the
 * screen's shared effect state. Without a database or with an empty list, both commands leave the
 * running effect alone.
 */
#include "play/commands/effect_commands.h"

#include <algorithm>
#include <vector>

#include "data/at.h"
#include "data/databases.h"
#include "play/anime/character_anime.h"
#include "play/character.h"
#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"
#include "render/screen_effect.h"

namespace play {
namespace {

// The entry the command names, or null when the project has no such list.
template <class Entry>
const Entry* EffectEntry(const std::vector<Entry>* list, CmdState& cmd) {
  // The lookup falls back to entry 0 for a bad number, so the list must hold at least one entry.
  if (!list || list->empty()) return nullptr;
  return &data::At(*list, CmdParam(cmd, 0));
}

void CopyParams(const std::array<int32_t, 5>& from, int32_t (&to)[5]) { std::copy(from.begin(), from.end(), to); }

}  // namespace

void RunCharaEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const data::ProjectDatabases* db = runtime.world().databases;
  const data::CharaEffectData* entry = EffectEntry(db ? &db->charaEffects : nullptr, cmd);
  if (!entry) return;
  // The repeat flag, parameter 2, goes before the mode, parameter 1.
  StartCharaEffectEntry(chara, *entry, CmdParam(cmd, 2), CmdParam(cmd, 1));
}

void RunScreenEffect(FlowRuntime& runtime, Character&, CmdState& cmd) {
  GameWorld& world = runtime.world();
  const data::ScrEffectData* entry = EffectEntry(world.databases ? &world.databases->scrEffects : nullptr, cmd);
  if (!entry) return;
  int32_t params[5];
  // The entry's std::array is copied into the plain array that is passed on.
  CopyParams(entry->params, params);
  render::PrepareScreenEffect(world.screenEffect, entry->kind, params, CmdParam(cmd, 2), CmdParam(cmd, 1));
}

}  // namespace play
