/*
 * Carries out the commands that alter a character's look, a background layer or the sound. The
 * parameters come from the command's definition; the look is written to the character's own copy
 * of its definition, while layers, sound and music are reached through the runtime's world. A
 * played animation becomes an entry in the character's flow animations, tagged with the flow that
 * started it.
 */
#include "play/commands/presentation_commands.h"

#include <cstdint>

#include "data/at.h"
#include "data/databases.h"
#include "play/anime/character_anime.h"
#include "play/commands/command_param.h"
#include "play/flow/flow_runtime.h"
#include "play/world.h"

namespace play {
namespace {

enum BackgroundChange : int32_t { kShowLayer = 0, kHideLayer = 1, kToggleLayer = 2 };

}  // namespace

void RunChangeGraphic(FlowRuntime&, Character& chara, CmdState& cmd) {
  const flow::cFlowCmd& d = *cmd.def;
  // The drawing reads the character's copy of its definition, so the new
  // picture shows at once.
  chara.def.graphicSource = static_cast<int8_t>(ParamOf(d, 0));
  // Both numbers are stored in 16 bits, so a parameter beyond that range does not keep its value.
  chara.def.graphic = static_cast<int16_t>(ParamOf(d, 1));
  chara.def.graphicSub = static_cast<int16_t>(ParamOf(d, 2));
}

void RunChangeAnimeSet(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const int32_t set = ParamOf(*cmd.def, 0);
  // The same set again keeps the animation where it is.
  if (set == chara.def.animeSet) return;
  // The number is recorded before the databases are checked, so it changes even when there is no
  // set to load.
  chara.def.animeSet = static_cast<int16_t>(set);
  const data::ProjectDatabases* databases = runtime.world().databases;
  if (databases != nullptr) SetAnimeSet(chara, databases->animeSets, set);
}

void RunPlayAnime(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const FlowResources& res = runtime.resources();
  if (res.animes == nullptr || res.animes->empty() || !res.animeLists) return;
  // An index outside the list is reported and the first animation plays.
  const data::AnimeData& anime = data::At(*res.animes, ParamOf(*cmd.def, 0));
  // The index comes from the entry actually returned, not from the parameter, which may lie
  // outside the list. With 5 animations, parameter 99 gives the first entry and so 0 here.
  const auto list = static_cast<int32_t>(&anime - res.animes->data());
  FlowAnimePlay play;
  play.player = AnimePlayer(res.animeLists);
  play.player.Play(list, true);
  const FlowState* flow = runtime.context().flow;
  // Ties the animation to the running flow; -1 marks one started with no flow in the context.
  play.serial = flow != nullptr ? flow->serial : -1;
  auto& plays = chara.flows.flowAnimes;
  // The newest animation goes to the front, ahead of those already playing.
  plays.insert(plays.begin(), std::move(play));
}

void RunChangeBackground(FlowRuntime& runtime, Character&, CmdState& cmd) {
  auto& layers = runtime.world().stage.backgrounds;
  // Layers are numbered from 1 in the command, so parameter 1 is index 0 and parameter 0 becomes
  // -1, which is rejected below. The 64-bit subtraction cannot overflow.
  const int64_t layer = int64_t{ParamOf(*cmd.def, 0)} - 1;
  // A layer the stage does not have changes nothing.
  if (layer < 0 || static_cast<uint64_t>(layer) >= layers.size()) return;
  int32_t& visible = layers[static_cast<size_t>(layer)].visible;
  switch (ParamOf(*cmd.def, 1)) {
    case kShowLayer: visible = 1; break;
    case kHideLayer: visible = 0; break;
    case kToggleLayer: visible = visible != 0 ? 0 : 1; break;
    default: break;
  }
}

void RunPlaySoundEffect(FlowRuntime& runtime, Character& chara, CmdState& cmd) {
  const flow::cFlowCmd& d = *cmd.def;
  if (d.onScreenSound != 0 && !runtime.OnScreen(chara)) return;
  runtime.world().PlayDatabaseSound(ParamOf(d, 0));
}

void RunPlayMusic(FlowRuntime& runtime, Character&, CmdState& cmd) {
  GameWorld& world = runtime.world();
  world.stageMusicParam = ParamOf(*cmd.def, 1);
  world.PlayMusic(kStageMusicSlot, ParamOf(*cmd.def, 0));
}

}  // namespace play
